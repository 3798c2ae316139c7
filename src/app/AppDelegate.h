#pragma once
// The application delegate: the engine calls these three handlers.
class AppDelegate {
public:
    AppDelegate() = default;
    ~AppDelegate();

    // View set-up, the client texts, the version record, then MainScene.
    bool applicationDidFinishLaunching();
    // Drawing and the frame pump stop; music and effects pause.
    void applicationDidEnterBackground();
    // Drawing and the frame pump start again; music and effects resume;
    // kEnterForeground is posted to whoever waits for the game's return.
    void applicationWillEnterForeground();

    // The notification posted when the game returns to the foreground.
    static constexpr const char* kEnterForeground = "app.enterForeground";
};
