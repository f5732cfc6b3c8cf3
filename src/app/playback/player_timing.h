#pragma once

#include <chrono>

// The waits of the player screen. The program uses the defaults; tests shorten
// them so that nothing sleeps for real seconds. Rules measured in seconds of the
// wall clock (how long resolving takes, the slow-network windows) read Clock.
struct PlayerTiming {
    // How long the resume seek waits for the file's length before the file plays
    // from its start.
    std::chrono::milliseconds resumeWait{2000};
    // How long a separately streamed audio track waits for its video to start.
    std::chrono::milliseconds audioWait{6000};
    // How long the stored audio and subtitle choices wait for the file's tracks.
    std::chrono::milliseconds trackListWait{3000};
    // An online start without a position after this long has failed.
    std::chrono::milliseconds startWatchdog{20000};
    // How often the resolving text is recomputed.
    std::chrono::milliseconds resolvingTick{1000};
    // After an online start at automatic quality, the lower qualities are resolved
    // ahead this much later.
    std::chrono::milliseconds prewarmDelay{4000};
    // The pause after a failed "audio-add" before the next attempt.
    std::chrono::milliseconds audioAddRetry{400};
    // An engine error after the start is judged this much later.
    std::chrono::milliseconds errorGrace{500};
};
