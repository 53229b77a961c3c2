#pragma once
// The game's single application object: a global that lives for the whole
// process (src/main.cpp). The run routine drives it through the operations
// of xuiApplicationHost. It is no node: the documents it loads hang under its
// own root document, where every frame's traversals start.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "run/xuiApplicationHost.h"
#include "tree/xuiDocument.h"
#include "xml/xmlStringTable.h"

namespace lum {

class RenderContext;
class kaPlayerProfile;
class kaScore;
class xuiContainer;
class xuiCursor;
class xuiFont;
class xuiImage;
class xuiNode;

class kaApplication : public xuiApplicationHost {
public:
    // Called every frame after the update walk while set.
    using FrameCallback = void (*)(kaApplication* app, void* data, float seconds);
    // A screen fade or dialog effect; false: the scene is not drawn this frame.
    using EffectCallback = bool (*)(RenderContext& ctx, kaApplication* app, void* data, float seconds);
    // Milliseconds since some fixed moment.
    using Clock = std::function<uint32_t()>;

    // The animated dialog over a frozen picture of the screen.
    struct DialogEffect {
        float from = 0.0f;
        float to = 1.0f;
        uint32_t durationMs = 500;
        int mode = 2;
        void (*onDone)(kaApplication* app) = nullptr;
        std::unique_ptr<xuiDocument> document;
        std::unique_ptr<xuiTexture> pictures[2];
    };
    // The cross-fade between two screens.
    struct ScreenFade {
        std::unique_ptr<xuiDocument> document;
        std::unique_ptr<xuiTexture> picture;
    };
    struct IntroTimer {
        float elapsed = 0.0f;
        float delay = 1.0f;
    };

    kaApplication();
    ~kaApplication() override;
    kaApplication(const kaApplication&) = delete;
    kaApplication& operator=(const kaApplication&) = delete;

    // --- Driven by the run routine ---
    void loadConfig() override;
    void loadOptions() override;
    void setDisplayMode(bool fullScreen, bool store) override;
    bool startUp() override;
    void onInputEvent(const InputEvent& event) override;
    void tick() override;
    void pauseGame() override;
    void resumeGame() override;
    void saveProfile() override;
    void release() override;

    // --- Start-up and frame ---
    // The strings, the main document, the music table and the scoring table.
    void loadResources();
    void updateCursor();
    void updateMapCursor();

    // The driver's tick count unless a test replaced it.
    uint32_t milliseconds() const;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // --- Documents ---
    // A document of the archive with the engine's elements and the string table.
    std::unique_ptr<xuiDocument> loadDocument(const std::wstring& name);
    void loadSplashScreens();
    // Loads the main document (envs.mse) and binds it.
    void loadMainDocument();
    // Hangs a main document under the root document and binds its nodes.
    void setMainDocument(std::unique_ptr<xuiDocument> document);
    void unbindMainDocument();

    // --- Screens ---
    void changeScreen(int screen);
    int nextSplashScreen() const;
    bool hitDistributorLogo(int x, int y) const;
    void openDistributorLink();

    // Reads music.txt into the music table.
    void loadMusicTable();
    // Saves the options (the full-screen flag among them).
    void saveOptions();
    // The highest n of the save<n>.mse files in the data folder; 0 when none.
    int findHighestSaveNumber() const;

    // --- State read by game nodes and tests ---
    xuiDocument& getRootDocument() { return root_; }
    xuiDocument* getMainDocument() const { return mainDocument_; }
    xuiDocument* getSplashDocument() const { return splashDocument_.get(); }
    xuiCursor* getCursor() const { return cursor_.get(); }
    xuiImage* getMinimizeImage() const { return minimize_; }
    kaScore* getScore() const { return score_; }
    // Null while no player is chosen.
    kaPlayerProfile* getCurrentProfile() const { return profile_; }
    bool isPaused() const { return paused_; }
    // Seconds of the last frame, clamped to 0 .. 0.1.
    float getFrameTime() const { return frameTime_; }
    int getCurrentScreen() const { return currentScreen_; }
    int getRequestedScreen() const { return requestedScreen_; }
    int getPage() const { return page_; }
    void setPage(int page) { page_ = page; }
    int getNextSaveNumber() const { return nextSaveNumber_; }
    float getTransitionDelay() const { return transitionDelay_; }
    int getDialogEffectState() const { return dialogEffectState_; }
    const DialogEffect& getDialogEffect() const { return dialogEffect_; }
    const ScreenFade& getScreenFade() const { return screenFade_; }
    const xmlStringTable& getStringTable() const { return strings_; }
    const std::wstring& getDistributorLink() const { return distributorLink_; }
    void setDistributorLink(const std::wstring& link) { distributorLink_ = link; }
    bool isShowingVersionText() const { return showVersionText_; }
    void setShowVersionText(bool show) { showVersionText_ = show; }
    // True while a screen fade or dialog effect runs: input is dropped and the
    // cursor keeps its shape.
    bool isInputBlocked() const { return inputBlocked_; }
    void setInputBlocked(bool blocked) { inputBlocked_ = blocked; }
    void setFrameCallback(FrameCallback callback, void* data);
    void setEffectCallback(EffectCallback callback, void* data);
    bool hasEffect() const { return effectCallback_ != nullptr; }
    // The mode the screen really has, whatever the options ask for.
    bool isFullScreenOpen() const;

private:
    void bindMainDocument();
    void centreOnScreen(xuiImage* image) const;
    // The shape for the node picked at the pointer; null: nothing there.
    const wchar_t* cursorShapeFor(xuiNode* picked, bool throughUse) const;
    void drawVersionText(RenderContext& ctx);
    // Every level document and game content, in the order shut-down frees them.
    void releaseLevels();

    // Files and texts.
    std::map<std::wstring, std::wstring> musicTable_;
    std::wstring mainDocumentName_;
    std::wstring distributorLink_;
    int nextSaveNumber_ = 0;

    // Screens and pages.
    int currentScreen_ = 0;
    int previousScreen_ = 0;
    int requestedScreen_ = 0;
    int page_ = 0;
    int sceneKind_ = 0;
    int musicTheme_ = 0;
    xmlStringTable strings_;

    // Flags.
    bool showVersionText_ = true;
    bool paused_ = false;
    bool pausePending_ = false;
    bool inputBlocked_ = false;
    bool newPlayerFromList_ = false;
    bool optionsAfterNewPlayer_ = false;
    bool levelRestarted_ = false;
    bool gameCompleted_ = false;
    int dialogEffectState_ = 0;  // 0 idle, 1 showing, 2 shown, 3 hiding

    std::wstring sceneName_;

    // Timing.
    Clock clock_;
    bool firstFrame_ = true;
    uint32_t previousTicks_ = 0;
    float transitionDelay_ = 0.0f;
    float frameTime_ = 0.0f;

    // Nodes of the main document (not owned), and the cursor, which binding
    // takes out of the tree.
    xuiDocument* mainDocument_ = nullptr;  // a child of the root document
    std::unique_ptr<xuiCursor> cursor_;
    xuiImage* minimize_ = nullptr;
    xuiImage* distributorLogo_ = nullptr;
    xuiFont* versionFont_ = nullptr;
    xuiContainer* map_ = nullptr;
    kaScore* score_ = nullptr;
    kaPlayerProfile* profile_ = nullptr;

    // The splash document and its nodes.
    std::unique_ptr<xuiDocument> splashDocument_;
    xuiImage* distributorSplash_ = nullptr;
    xuiImage* publisherSplash_ = nullptr;
    xuiImage* velmoraSplash_ = nullptr;
    xuiImage* titleBack_ = nullptr;
    xuiContainer* title_ = nullptr;
    xuiImage* titleAnimation_ = nullptr;

    // Drawing and effects.
    xuiDocument root_;
    FrameCallback frameCallback_ = nullptr;
    void* frameData_ = nullptr;
    EffectCallback effectCallback_ = nullptr;
    void* effectData_ = nullptr;
    DialogEffect dialogEffect_;
    ScreenFade screenFade_;
    IntroTimer sceneIntro_;
};

}  // namespace lum
