/*
 * Reads four stored lists of text records as message items, and takes single records out or puts
 * them back. Each record is split into an id and a name when it is needed, and the kind comes from
 * the list it stands in. Taking and restoring mirror each other: both change the list, adjust the
 * unread count and then store the list.
 */
#include "net/MessageList.h"

#include <algorithm>

#include "app/GameApp.h"

namespace net {

namespace {

// The stored list of `kind` (a const or a mutable application), or null for no kind.
template <class App>
auto storedList(App& app, int kind) -> decltype(&app.arrayRequestLife) {
    switch (kind) {
        case kRequestLife: return &app.arrayRequestLife;
        case kReceiveLife: return &app.arrayReceiveLife;
        case kRequestHelp: return &app.arrayRequestHelp;
        case kReceiveHelp: return &app.arrayReceiveHelp;
        default: return nullptr;
    }
}

void saveList(GameApp& app, int kind) {
    switch (kind) {
        case kRequestLife: app.saveRequestLifeData(); break;
        case kReceiveLife: app.saveReceiveLifeData(); break;
        case kRequestHelp: app.saveRequestHelpData(); break;
        case kReceiveHelp: app.saveReceiveHelpData(); break;
        default: break;
    }
}

MessagesDM itemOf(const std::string& record, int kind) {
    MessagesDM m;
    // The name is what follows the first separator, whatever it holds.
    const std::size_t at = record.find(social::kRecordSeparator);
    // Without a separator the position is npos, so the whole record becomes the id and the name
    // stays empty.
    m.fuid = record.substr(0, at);
    if (at != std::string::npos) m.fname = record.substr(at + std::string(social::kRecordSeparator).size());
    m.kind = kind;
    return m;
}

}  // namespace

std::vector<MessagesDM> messageItems(const GameApp& app) {
    std::vector<MessagesDM> items;
    for (int kind : {kReceiveHelp, kReceiveLife, kRequestHelp, kRequestLife}) {
        // The loop names just the four known kinds, so the pointer is not null here.
        const std::vector<std::string>& list = *storedList(app, kind);
        // New records are appended at the end, so walking backwards gives the newest first.
        for (auto it = list.rbegin(); it != list.rend(); ++it) items.push_back(itemOf(*it, kind));
    }
    return items;
}

bool takeMessage(GameApp& app, int kind, const std::string& fuid, TakenMessage& taken) {
    std::vector<std::string>* list = storedList(app, kind);
    if (!list) return false;
    const auto it = std::find_if(list->begin(), list->end(),
                                 [&](const std::string& record) { return itemOf(record, kind).fuid == fuid; });
    if (it == list->end()) return false;
    taken.kind = kind;
    // Record and index are copied before the erase, which invalidates the iterator.
    taken.record = *it;
    taken.index = std::size_t(it - list->begin());
    list->erase(it);
    app.messageCount = std::max(app.messageCount - 1, 0);
    saveList(app, kind);
    return true;
}

void restoreMessage(GameApp& app, const TakenMessage& taken) {
    std::vector<std::string>* list = storedList(app, taken.kind);
    if (!list) return;
    // The index is clamped because the list may have shrunk meanwhile: index 3 with two records
    // left inserts at the end.
    list->insert(list->begin() + std::ptrdiff_t(std::min(taken.index, list->size())), taken.record);
    ++app.messageCount;
    saveList(app, taken.kind);
}

}  // namespace net
