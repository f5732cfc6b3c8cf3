#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as the readers receive them: raw, and as text.
inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
inline QString fuzzText(const uint8_t* data, size_t size) {
    return QString::fromUtf8(fuzzBytes(data, size));
}
