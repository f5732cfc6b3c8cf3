<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ActionsPanel</name>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the frame as a picture (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture-in-Picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddToPlaylistDialog</name>
    <message>
        <source>%1 videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New playlist name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to existing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppSettings</name>
    <message>
        <source>Couldn&apos;t save the settings — the previous settings are kept.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoNextCard</name>
    <message>
        <source>Up next in %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play now</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrightnessControl</name>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLineVideos</name>
    <message>
        <source>Online Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a file that can be played: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No videos in the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompletedLabel</name>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmDeleteDialog</name>
    <message>
        <source>Delete Playlist?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This removes the playlist from Corvanel. The videos stay on YouTube / your disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContinueWatchingCard</name>
    <message>
        <source>Watched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue Watching</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseService</name>
    <message>
        <source>It is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2), and it cannot be moved aside.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file belongs to another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file does not match its schema version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopIntegration</name>
    <message>
        <source>Playing a video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileLocation</name>
    <message>
        <source>no file manager is available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ended with code %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FloatingPip</name>
    <message>
        <source>Restore Full Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close PiP</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Formatting</name>
    <message>
        <source>just now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hour ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1d ago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1K</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderBar</name>
    <message>
        <source>Corvanel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryCompactCard</name>
    <message>
        <source>Played</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeHeader</name>
    <message>
        <source>Corvanel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Local and Online Videos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>Continue Watching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick up where you left off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeSectionSelector</name>
    <message>
        <source>Local Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online URL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeTexts</name>
    <message>
        <source>%1 results for &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 videos discovered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 video selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 videos selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Select All&quot; only covers the %1 loaded so far — scroll down to load more first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No videos match &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 videos found so far...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive %1 is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added to Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error saving video. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste a video link from YouTube, Instagram, Facebook, Vimeo, or any direct URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid URL — please enter a supported video link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching video info…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL is valid and ready to play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume from last position?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpClient</name>
    <message>
        <source>Could not connect to %1 within %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No response from %1 within %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The response from %1 is larger than %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transfer from %1 took longer than %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transfer from %1 stopped for %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write the download: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportProgressDialog</name>
    <message>
        <source>Fetching playlist…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contacting YouTube…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 videos found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This can take a few seconds for large playlists.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyGuideDialog</name>
    <message>
        <source>Get your free OpenSubtitles key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s 100% free — no card, no charges. Takes about a minute.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open OpenSubtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyboardShortcutsDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: toggle &quot;Show shortcut hints on hover&quot; in Settings to see these keys on the player buttons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibraryLists</name>
    <message>
        <source>Refreshed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalLibraryPanel</name>
    <message>
        <source>Local Video Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scans Videos and Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan all drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search videos by name...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning for videos...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching all storage drives for video files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try a different search term</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No videos found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan your storage drives to discover video files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Videos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalVideoSortModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Corvanel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaEngine</name>
    <message>
        <source>The media engine could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media engine rejected the option %1=%2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media engine could not be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video output is ready to show %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoreButton</name>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoveToPlaylistDialog</name>
    <message>
        <source>Move to playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MprisPlayer</name>
    <message>
        <source>Not a video file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported link: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NamePromptDialog</name>
    <message>
        <source>New Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoVideoPlaceholder</name>
    <message>
        <source>No video playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Home and pick a video to play.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Home</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineLinkRules</name>
    <message>
        <source>This looks like the YouTube home page, not a video. Paste a link to a specific video, short, playlist, or live stream.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels, @handles, and profile pages aren’t supported. Open a specific video, short, playlist, or live stream instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This YouTube link isn’t a playable video, short, playlist, or live stream. Please paste a direct video link.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineSubtitleSearchDialog</name>
    <message>
        <source>Search Online Subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movie or episode title…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlineVideoSection</name>
    <message>
        <source>Online Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream from any supported platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste video URL here…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Platforms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenSubtitlesService</name>
    <message>
        <source>OpenSubtitles returned an unusable file id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save the subtitle: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenSubtitles did not return a download link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenSubtitles returned an unusable download link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File download failed (HTTP %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subtitle in the archive is larger than %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid API key — check the key pasted in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>API key rejected (403). It may not be approved yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate limited by OpenSubtitles — wait a bit and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenSubtitles returned HTTP %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PipBottomBar</name>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>−10 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+10 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackError</name>
    <message>
        <source>This video is age-restricted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age-restricted videos need a signed-in account and can’t be played here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video is private.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only people the uploader allows can watch it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video is for channel members only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It needs a paid channel membership to watch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video isn’t available in your region.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The uploader or platform has blocked it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video is no longer available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It may have been deleted or taken down. Try another video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream link was blocked or has expired.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry — a fresh link usually fixes this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video could not be found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link may be wrong, or the video was removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The site is limiting requests right now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait a minute, then retry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No internet connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check your network, then retry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network or the site is slow right now — retry in a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This link isn’t supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste a direct link to a video, short, or playlist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video format isn’t supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The codec can’t be decoded on this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream had a problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live/HLS streams can drop out — retry to reconnect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t play this video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry usually fixes temporary stream problems.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackOrchestrator</name>
    <message>
        <source>No sound output could be opened — videos play without sound.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerActions</name>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>← / →</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seek backward / forward 10s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↑ / ↓</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume +5% / -5%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+← / →</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous / Next video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute / Unmute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt; / &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed down / up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerControlRow</name>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+←</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backward 10 Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward 10 Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+→</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture-in-Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a setting and its current value</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerControlTexts</name>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback speed  (use &lt; and &gt; keys)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerErrorView</name>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip to next</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerOptions</name>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerPanelsState</name>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerScreen</name>
    <message>
        <source>Back to Home</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerTexts</name>
    <message>
        <source>No video path provided.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolving video URL…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video didn’t start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback stopped unexpectedly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream link may have expired or been blocked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video codec may not be supported or the file may be corrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video track failed. Check if the codec is supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not load subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File picker timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open file picker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No subtitles found. Try a shorter title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search failed — check your connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed. Try another result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download failed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screenshot could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop: One Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop: All Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loop: Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shuffle: On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shuffle: Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>−%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolving video URL… %1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Still resolving (%1s) — slow network or long video…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Still resolving (%1s) — almost there…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switching to %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow network — lowered quality to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If it&apos;s on an external drive, reconnect the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistCard</name>
    <message>
        <source>Delete playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistDetailView</name>
    <message>
        <source>Back to Playlists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No videos in this playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use &quot;Add to Playlist&quot; on any local video to add it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistLinks</name>
    <message>
        <source>Mix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (approximate mix)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistPlayback</name>
    <message>
        <source>Loading…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading playlist…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No videos found in this playlist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not import playlist: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOUTUBE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pl_</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing playlist…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist refreshed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistService</name>
    <message>
        <source>Invalid YouTube playlist URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No videos found in this playlist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored playlist was kept as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read this playlist.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistSidebar</name>
    <message>
        <source>Refresh playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistVideoTile</name>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistsScreen</name>
    <message>
        <source>Playlists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import YouTube playlists or build your own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube Playlists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local Playlists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder to Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No YouTube playlists yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No local playlists yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste a playlist URL above to import one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create one above, then use &quot;Add to Playlist&quot; on any local video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder to add to a playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistsTexts</name>
    <message>
        <source>That doesn&apos;t look like a YouTube playlist URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load playlists: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video files found in that folder or its subfolders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No other playlists to move to. Create one first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed from playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moved to playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added to playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already in that playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported &quot;%1&quot; (%2 videos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist &quot;%1&quot; created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added %1 videos to playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added %1 videos (%2 already in playlist)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1 Videos to Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortalFileChooser</name>
    <message>
        <source>the file chooser ended with code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file chooser gave no local file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QmlDialogs</name>
    <message>
        <source>Subtitle files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Subtitle File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentlyPlayedScreen</name>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your playback history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search history...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Recent Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videos you watch will appear here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentlyPlayedScreenState</name>
    <message>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume from %1:%2?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResumeDialog</name>
    <message>
        <source>Resume Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SavedVideoCard</name>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move To Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SavedVideosScreenState</name>
    <message>
        <source>All Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 favorite videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search favorites...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Favorite Videos Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videos you mark as favorite will appear here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 videos saved for later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search watch later...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Watch Later List Is Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save videos to watch them later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recently Added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed from favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed from Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moved to Favorites</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanAllDrivesDialog</name>
    <message>
        <source>Scan All Drives?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will scan every drive on your computer, which can take a long time and may find many files.

For most users, scanning your Videos and Downloads folders is enough.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan All Drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenShared</name>
    <message>
        <source>%1 watched</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenToolbar</name>
    <message>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenWidgets</name>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vimeo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dailymotion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HLS Stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SeekRow</name>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectionBar</name>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize your video player experience</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenSubtitles API key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste your free key here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to get a free key →</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without a key, subtitle search still works but uses a rate-limited legacy endpoint.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recently Played Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch Later Videos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Library Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls &amp; Troubleshooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL &amp; Streaming Issues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache &amp; Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: Clear caches if videos resolve slowly or metadata seems stale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvanel is free software under the GNU General Public License, version 3 or later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Open Source Licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Source Licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolved URLs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cached Metadata:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsScreenState</name>
    <message>
        <source>Auto Resume Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Shortcut Hints on Hover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Hardware Acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OpenSubtitles key saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t open the browser — visit %1%2 manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback history cleared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library scan completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory cache cleared (URLs still cached in DB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database cache cleared (persistent storage)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All caches cleared (DB + memory)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video takes too long to load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check your internet connection — playback adapts to your speed and buffers ~15s automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try a different URL or platform (YouTube, Instagram, etc.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait 30 seconds for resolution to complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap the video again to retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video won&apos;t play or shows black screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your device may not support this video codec (try H.264 video)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try a different URL or resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the cache (see below) and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadata (title/thumbnail) not showing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &quot;Watch Later&quot; to force fetch metadata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metadata fetches automatically in background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear cache if metadata seems stale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlists load slowly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Videos stream one-by-one while you watch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longer playlists take more time to populate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can start playing while the sidebar loads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap &quot;Open OpenSubtitles&quot; below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in or create a free account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Consumers → &quot;New API Consumer&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give it any name (e.g. &quot;Corvanel&quot;) and submit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the API Key shown on the consumer page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Come back here and paste it in the API key box.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsService</name>
    <message>
        <source>The saved OpenSubtitles API key could not be read. Please enter it again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Too many files at once: the first %1 were opened, %2 were left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” cannot be opened: its name is not valid text. Rename the file and open it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files cannot be opened: their names are not valid text. Rename them and open them again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartSequence</name>
    <message>
        <source>Corvanel cannot open its library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleFileCheck</name>
    <message>
        <source>Subtitle not loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has more than %L1 lines to show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it shows %L1 lines at the same moment (at most %L2 can be drawn without freezing the player).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleFileDialog</name>
    <message>
        <source>Select Subtitle File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle files (*.srt *.vtt *.ass *.ssa *.sub *.sbv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleSearchState</name>
    <message>
        <source>All Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Russian</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubtitleSelector</name>
    <message>
        <source>Subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load External Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Online Subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles earlier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset timing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolProcess</name>
    <message>
        <source>Could not start %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 printed more than %2 MiB; its output was discarded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not finish within %2 s.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnsupportedLinkDialog</name>
    <message>
        <source>Unsupported link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UrlInputBar</name>
    <message>
        <source>Paste a YouTube playlist URL to add it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoActions</name>
    <message>
        <source>Remove Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed from favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added to favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed from Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added to Watch Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open file location: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoInfoPanel</name>
    <message>
        <source>Video Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoOverlayTopBar</name>
    <message>
        <source>Back to Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VolumeControl</name>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowPipView</name>
    <message>
        <source>Restore full player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>YtDlpCommand</name>
    <message>
        <source>yt-dlp is not installed. Install it with &quot;sudo apt install yt-dlp&quot; and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yt-dlp failed (code %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No playable URL found for this format.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>YtDlpPlaylistFetcher</name>
    <message>
        <source>yt-dlp stopped before the end of the playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not extract playlist ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>YtDlpService</name>
    <message>
        <source>Video resolve timed out (%1s). Check your network and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
