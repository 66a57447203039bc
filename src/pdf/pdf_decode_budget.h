#pragma once

// What QPDF may decode from one document: every stream it inflates (Flate with its TIFF and PNG
// predictors, RunLength), at opening as later, counts against the budget of the document being
// read on the calling thread. QPDF's own decoders for these filters are replaced process-wide
// by ours, which stop a stream at the first bytes past the budget; LZW is not decoded at all
// (its streams stay as they are, a template that needs one decoded fails). ASCIIHex and ASCII85
// stay QPDF's: they give at most four bytes for each they read, also one after the other.
//
// QPDF catches what a decoder throws and carries on as with a damaged stream, so the reader
// asks the budget afterwards: exceeded() tells that a decoding was stopped.

#include <cstddef>

namespace torvel {

class DecodeBudget {
public:
    // What the decoded streams of a document may come to together. Those of a real template
    // take a few kilobytes; a kilobyte compressed twice expands to hundreds of megabytes.
    static constexpr std::size_t maxBytes = std::size_t(16) << 20;

    // Makes this the budget of the document read on this thread until it is destroyed, and
    // installs the decoders (once per process).
    DecodeBudget();
    ~DecodeBudget();
    DecodeBudget(const DecodeBudget &) = delete;
    DecodeBudget &operator=(const DecodeBudget &) = delete;

    // Counts `length` decoded bytes; throws past the budget, and on every call after.
    void spend(std::size_t length);
    bool exceeded() const { return m_exceeded; }
    // Whether a stream in LZW was left encoded.
    void noteLzwLeft() { m_lzwLeft = true; }
    bool lzwLeft() const { return m_lzwLeft; }

    // The budget of the document read on this thread, or none.
    static DecodeBudget *current();

private:
    std::size_t m_used = 0;
    bool m_exceeded = false;
    bool m_lzwLeft = false;
    DecodeBudget *m_previous;
};

}  // namespace torvel
