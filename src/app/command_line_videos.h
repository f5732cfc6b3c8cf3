#pragma once

#include "models/video_item.h"

#include <QList>
#include <QString>
#include <QStringList>

// The videos named on the command line (a file manager or browser opening videos
// with the program). Every argument after the program's own name that is not an
// option ("--…") is a local path, a file:// URI or an http(s) link. A file is a
// video; a folder stands for the videos a library scan finds in it, in name
// order; a missing path and anything else (a FIFO, a device) is refused.
struct CommandLineVideos {
    // The refusals, each with the path it is about.
    static QString notFound(const QString& path);
    static QString notAFile(const QString& path);
    static QString noVideosInFolder(const QString& path);

    // In argument order.
    QList<VideoItem> videos;
    // The messages for paths and links that are not played, in argument order.
    QStringList refusals;

    // `arguments` is the process's argument list, the program first.
    static CommandLineVideos fromArguments(const QStringList& arguments);
};

// A local file as a video of its own, as a library scan lists it: its absolute
// path is both id and path, the title is the name without extension, and the size,
// format and modification time are the file's.
VideoItem localVideoItem(const QString& path);
// An online link as a video: the link is id and path, the title names its host
// and last path segment, YouTube videos get their thumbnail.
VideoItem linkVideoItem(const QString& url);
