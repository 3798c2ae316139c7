#pragma once
// The manager-creation tables: the avatars with their name parts
// ("createrole/createManager_config.xml") and the forbidden words of names
// ("public/maskwords.xml").
#include <string>
#include <vector>

#include "data/StaticTable.h"

// One avatar entry.
struct IniPlayer {
    int id = 0;
    std::string name;
    std::string text1;  // kept, read by nothing
    std::string text2;
    int type = 0;  // 0..4: the avatar's pictures and place on the screen
};

// Children of the root read by name: "member" (one avatar; its children by
// position: id, name, two texts, type), "xing" (surnames) and "ming" (given
// names), both split at ","; a later "xing" or "ming" replaces the earlier.
class CreateRoleConfig : public StaticTable<CreateRoleConfig> {
public:
    static constexpr const char* kFile = "createrole/createManager_config.xml";

    const std::vector<IniPlayer*>& getIniPlayerVec() const { return mPlayers; }
    // "" outside the list.
    std::string getSurname(int i) const;
    std::string getName(int i) const;
    // A random surname followed directly by a random given name.
    std::string getRandomName() const;
    // The name of the first entry with that id; "" when none has it.
    std::string getIniPlayerName(int id) const;
    void clear();
    ~CreateRoleConfig() { clear(); }

private:
    friend class StaticTable<CreateRoleConfig>;
    CreateRoleConfig() = default;
    void readRoot(const TiXmlElement* root);

    std::vector<IniPlayer*> mPlayers;
    std::vector<std::string> mSurnames;
    std::vector<std::string> mNames;
};

// The forbidden words are those of the root's last child element, split at
// ","; empty words (a trailing or doubled ",") are dropped, since an empty
// word would be found in every name.
class MaskWords : public StaticTable<MaskWords> {
public:
    static constexpr const char* kFile = "public/maskwords.xml";

    const std::vector<std::string>& getMaskWords() const { return mWords; }
    // The first forbidden word the name holds (byte-wise, case-sensitive);
    // null when it holds none.
    const std::string* findIn(const std::string& name) const;
    void clear() { mWords.clear(); }

private:
    friend class StaticTable<MaskWords>;
    MaskWords() = default;
    void readRoot(const TiXmlElement* root);

    std::vector<std::string> mWords;
};
