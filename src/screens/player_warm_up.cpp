/*
 * Gets the media library loading before the first playback, by forwarding to
 * MpvLibrary::preload().
 */
#include "screens/player_warm_up.h"

#include "mpv/mpv_library.h"

void PlayerWarmUp::expectPlayback() {
    MpvLibrary::preload();
}
