/*
 * Joins an id and a name into one text, and builds the starting list of level gates from a fixed
 * table.
 */
#include "profile/SocialRecords.h"

namespace social {

std::string recordText(const std::string& fuid, const std::string& fname) { return fuid + kRecordSeparator + fname; }

std::vector<HelpMoldelDM> defaultHelpGates() {
    static constexpr struct {
        int level, helps;
    } kGates[] = {{20, 2}, {43, 3}, {64, 3}, {80, 3}, {97, 4}, {117, 4}, {133, 4}};
    std::vector<HelpMoldelDM> gates;
    for (auto g : kGates) {
        // isp stays false and users empty, their defaults.
        HelpMoldelDM gate;
        gate.level = g.level;
        gate.usercount = g.helps;
        gates.push_back(gate);
    }
    return gates;
}

}  // namespace social
