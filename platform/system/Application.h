#pragma once
// The application object: the one instance the engine calls when the program has started, when it
// goes to the background and when it comes back. A game derives its own from it.
namespace platform {

enum class TargetPlatform { Linux, Android, IOS, MacOS, Windows };

// What the game asks of the drawing surface (bits per channel and buffer).
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application object, or nullptr.
    static Application* getInstance();

    // Called once the engine is up (director and view exist); false means the start failed.
    virtual bool applicationDidFinishLaunching() = 0;
    // Called when the program loses the screen.
    virtual void applicationDidEnterBackground() = 0;
    // Called when the program gets the screen back.
    virtual void applicationWillEnterForeground() = 0;
    // The drawing surface the application asks for; the backend reads it before opening the window.
    virtual SurfaceAttributes getSurfaceAttributes() const;
    // Called when the drawable size of the window changes (pixels).
    virtual void applicationScreenSizeChanged(int width, int height);

    // The platform this build runs on.
    TargetPlatform getTargetPlatform() const;
};

}  // namespace platform
