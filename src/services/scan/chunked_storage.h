#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// A growable array of trivially copyable elements kept in fixed blocks of
// 2^BlockBits elements. Appending never moves what is held, so no append costs
// more than one block, however large the array has grown (a contiguous array
// copies itself whole at every doubling).
template <typename T, unsigned BlockBits = 14> class ChunkedArray {
public:
    static constexpr size_t blockSize = size_t(1) << BlockBits;

    ChunkedArray() = default;
    ChunkedArray(ChunkedArray&& other) noexcept
        : _blocks(std::move(other._blocks))
        , _size(std::exchange(other._size, 0)) {}
    ChunkedArray& operator=(ChunkedArray&& other) noexcept {
        _blocks = std::move(other._blocks);
        _size = std::exchange(other._size, 0);
        return *this;
    }

    size_t size() const { return _size; }
    T& operator[](size_t index) { return _blocks[index >> BlockBits][index & (blockSize - 1)]; }
    const T& operator[](size_t index) const { return _blocks[index >> BlockBits][index & (blockSize - 1)]; }

    void push_back(T value) {
        if (_size == _blocks.size() * blockSize)
            _blocks.push_back(std::make_unique_for_overwrite<T[]>(blockSize));
        (*this)[_size++] = value;
    }

    // Appends the elements [from, to) of another array, block piece by block piece.
    void append(const ChunkedArray& other, size_t from, size_t to) {
        while (from < to) {
            if (_size == _blocks.size() * blockSize)
                _blocks.push_back(std::make_unique_for_overwrite<T[]>(blockSize));
            const size_t room = blockSize - (_size & (blockSize - 1));
            const size_t piece = std::min({room, blockSize - (from & (blockSize - 1)), to - from});
            std::memcpy(&(*this)[_size], &other[from], piece * sizeof(T));
            _size += piece;
            from += piece;
        }
    }

    // Empties the array but keeps its blocks for what is appended next.
    void clear() { _size = 0; }

private:
    std::vector<std::unique_ptr<T[]>> _blocks;
    size_t _size = 0;
};

// Texts, each followed by a NUL byte, kept in zero-filled blocks of blockSize
// bytes; a text never spans two blocks, so each can be read in place. Positions
// count from the start of the first block as if the blocks were one text, with the
// unused end of each block holding only NUL bytes.
class ChunkedText {
public:
    static constexpr size_t blockSize = size_t(1) << 20;
    // The longest text that fits; file names are far shorter.
    static constexpr size_t longest = blockSize - 1;

    // Appends a text of at most `longest` bytes and its NUL; returns its position.
    uint32_t append(std::string_view text) {
        if (_blocks.empty() || _used + text.size() + 1 > blockSize) {
            _blocks.push_back(std::make_unique<char[]>(blockSize)); // zero-filled
            _used = 0;
        }
        const size_t at = _used;
        std::memcpy(_blocks.back().get() + at, text.data(), text.size());
        _used += text.size() + 1;
        return uint32_t((_blocks.size() - 1) * blockSize + at);
    }

    std::string_view at(uint32_t position, size_t length) const {
        return {_blocks[position / blockSize].get() + position % blockSize, length};
    }
    // Overwrites a text with NUL bytes.
    void blank(uint32_t position, size_t length) {
        std::memset(_blocks[position / blockSize].get() + position % blockSize, 0, length);
    }

    size_t blocks() const { return _blocks.size(); }
    // The bytes of one block that hold texts.
    std::string_view block(size_t index) const {
        return {_blocks[index].get(), index + 1 == _blocks.size() ? _used : blockSize};
    }

private:
    std::vector<std::unique_ptr<char[]>> _blocks;
    size_t _used = 0; // in the last block
};
