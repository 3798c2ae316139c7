#pragma once
// Small persistent key/value store. Every value is kept as text and written
// to "UserDefault.xml" under the writable path on each change (handed to the
// state file writer, so the frame never waits for the disk), so nothing is
// lost when the process dies without flush().
#include <map>
#include <string>

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();
    static UserDefault* sharedUserDefault() { return getInstance(); }
    // Drop the in-memory copy; the next getInstance() reads the file again.
    static void purgeSharedUserDefault();
    // Forget everything, in memory and on disk (tests).
    static void resetForTests();

    bool getBoolForKey(const char* key, bool def = false);
    int getIntegerForKey(const char* key, int def = 0);
    float getFloatForKey(const char* key, float def = 0.0f);
    double getDoubleForKey(const char* key, double def = 0.0);
    std::string getStringForKey(const char* key, const std::string& def = std::string());

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key) const;
    // Hands every value to the state file writer and returns true; a write
    // that fails is logged when its outcome comes back (the next frame), the
    // file keeps the values it had and the next set writes again.
    bool flush();
    // Re-read the file, as after a restart.
    void reload();
    std::string filePath() const;

private:
    UserDefault();
    void set(const char* key, const std::string& value);
    const std::string* find(const char* key) const;

    std::map<std::string, std::string> mValues;
    bool mUnsaved = false;  // the last write failed: the file lags behind
};

}  // namespace eng
