#pragma once
// The persistent key-value store: strings, integers and booleans by key. An absent key reads as
// the default ("" / 0 / false). Writes are durable once `flush` returns.
#include <map>
#include <memory>
#include <string>

namespace platform {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::string getStringForKey(const std::string& key, const std::string& def = "") = 0;
    virtual int getIntegerForKey(const std::string& key, int def = 0) = 0;
    virtual bool getBoolForKey(const std::string& key, bool def = false) = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    virtual void setBoolForKey(const std::string& key, bool value) = 0;
    virtual void deleteValueForKey(const std::string& key) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual void flush() = 0;

    // The store the game uses; tests install their own.
    static KeyValueStore& getInstance();
    // Installs `store` as the process's store; returns the one it replaces (possibly null).
    static std::shared_ptr<KeyValueStore> setInstance(std::shared_ptr<KeyValueStore> store);
};

// A store that lives in memory only: for tests whose subject is not persistence.
class MemoryKeyValueStore : public KeyValueStore {
public:
    std::string getStringForKey(const std::string& key, const std::string& def = "") override;
    int getIntegerForKey(const std::string& key, int def = 0) override;
    bool getBoolForKey(const std::string& key, bool def = false) override;
    void setStringForKey(const std::string& key, const std::string& value) override { values_[key] = value; }
    void setIntegerForKey(const std::string& key, int value) override { values_[key] = std::to_string(value); }
    void setBoolForKey(const std::string& key, bool value) override { values_[key] = value ? "true" : "false"; }
    void deleteValueForKey(const std::string& key) override { values_.erase(key); }
    bool hasKey(const std::string& key) override { return values_.count(key) != 0; }
    void flush() override { ++flushes_; }
    int flushCount() const { return flushes_; }
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
    int flushes_ = 0;
};

// Text forms shared by the stores: integers as decimal text, booleans as "true"/"false".
int storedTextToInt(const std::string& text, int def);
bool storedTextToBool(const std::string& text, bool def);

}  // namespace platform
