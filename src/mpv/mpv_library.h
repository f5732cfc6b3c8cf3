#pragma once

// libmpv is opened on first use rather than linked: it pulls in close to two
// hundred shared libraries that the dynamic loader would otherwise map and
// relocate before the window can show. The mpv_* functions of the client and
// render API are defined by this program and forward to the opened library, so
// callers use them as documented. mpv_create() gives null when the library
// cannot be opened.
namespace MpvLibrary {

// Opens the library once; later calls answer at once. Safe from any thread.
bool load();
// Opens the library on a worker thread, so that a playback the user is about to
// start does not wait for it; the first call counts, later ones do nothing. Not
// done at start: the library costs tens of milliseconds of processor time and
// tens of MiB of resident pages, also when nothing is ever played.
void preload();

} // namespace MpvLibrary
