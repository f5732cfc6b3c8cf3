#pragma once

#include <QObject>
#include <chrono>

class VideoPlayerAppState;

// Keeps what the user reached when the program or the desktop session ends. Every
// way out of the program ends its event loop (closing the window, MPRIS Quit, a
// termination signal), and before it returns (aboutToQuit) the current video's
// position is stored; so it is when the session asks its programs to save
// (commitDataRequest). Each save waits for the library, at most `limit`.
class SessionEnd : public QObject {
    Q_OBJECT

public:
    explicit SessionEnd(VideoPlayerAppState& root, std::chrono::milliseconds limit = std::chrono::seconds(3),
                        QObject* parent = nullptr);

    // Stores the current position and returns once it is stored or the limit passed.
    void saveNow();

private:
    VideoPlayerAppState& _root;
    std::chrono::milliseconds _limit;
};
