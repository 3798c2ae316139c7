#pragma once
// Loads and unloads the sprite sheets that many screens share, in four
// fixed groups, so the city and the match never hold each other's sheets.
// Each sheet is named by its plist, resolved through ResManager; its texture
// is the picture of the same name with ".png".
#include <vector>

class LoadManager {
public:
    enum Group { PublicDialog, Public, MainUI, Guide };

    static LoadManager* share();

    void loadPublicDialog() { load(PublicDialog); }
    void loadPublic() { load(Public); }
    void loadMainUI() { load(MainUI); }
    void loadGuide() { load(Guide); }
    void loadOffPublicDialog() { unload(PublicDialog); }
    void loadOffPublic() { unload(Public); }  // ends with the public dialog group
    void loadOffMainUI() { unload(MainUI); }
    void loadOffGuide() { unload(Guide); }

    // The plists of a group in load order (the public group includes the
    // public dialog group at its end).
    static std::vector<const char*> sheets(Group group);
    // One sheet by its plist: its frames into the frame cache; out again
    // with the texture it really loaded.
    static void loadSheet(const char* plist);
    static void unloadSheet(const char* plist);

private:
    LoadManager() = default;
    void load(Group group);
    void unload(Group group);
};
