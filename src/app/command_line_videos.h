#pragma once

#include "models/video_item.h"

#include <QList>
#include <QString>
#include <QStringList>

// The videos named on the command line (a file manager or browser opening videos
// with the program). Every argument after the program's own name that is not an
// option ("--…") is a local path, a file:// URI or an http(s) link.
struct CommandLineVideos {
    // In argument order.
    QList<VideoItem> videos;
    // The messages for links the online link rules refuse, in argument order.
    QStringList refusals;

    // `arguments` is the process's argument list, the program first.
    static CommandLineVideos fromArguments(const QStringList& arguments);
};

// A local file as a video of its own: its absolute path is both id and path, the
// title is the name without extension.
VideoItem localVideoItem(const QString& path);
// An online link as a video: the link is id and path, the title names its host
// and last path segment, YouTube videos get their thumbnail.
VideoItem linkVideoItem(const QString& url);
