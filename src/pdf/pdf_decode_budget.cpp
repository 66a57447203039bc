#include "pdf_decode_budget.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_RunLength.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFStreamFilter.hh>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace torvel {

namespace {

thread_local DecodeBudget *currentBudget = nullptr;

struct BudgetExceeded : std::runtime_error {
    BudgetExceeded() : std::runtime_error("decoded stream data exceeds the limit") {}
};

// Passes the decoded bytes on, counted against the document's budget or, decoded outside of a
// document's reading, against a budget of the stream's own.
class Counted : public Pipeline {
public:
    Counted(Pipeline *next, DecodeBudget *budget) : Pipeline("decode budget", next), m_budget(budget) {}

    void write(unsigned char const *data, size_t length) override
    {
        if (m_budget) {
            m_budget->spend(length);
        } else {
            if (length > DecodeBudget::maxBytes - m_used)
                throw BudgetExceeded();
            m_used += length;
        }
        getNext()->write(data, length);
    }
    void finish() override { getNext()->finish(); }

    // Throws as past the budget: what is to come cannot fit.
    void refuse() { write(nullptr, DecodeBudget::maxBytes + 1); }

private:
    DecodeBudget *m_budget;
    std::size_t m_used = 0;
};

// The parameters of a predictor as /DecodeParms give them (PDF 32000-1, 7.4.4.4).
struct PredictorParameters {
    int predictor = 1;  // 1 none, 2 TIFF, 10 to 15 PNG (each row names its own)
    long long colors = 1;
    long long bits = 8;
    long long columns = 1;

    // Reads the dictionary; false where QPDF's own decoder would leave the stream encoded. What
    // is not a dictionary counts as an empty one, keys other than these are ignored.
    bool read(QPDFObjectHandle parameters)
    {
        if (!parameters.isDictionary())
            return true;
        for (const char *key : {"/Predictor", "/Colors", "/BitsPerComponent", "/Columns"}) {
            if (parameters.hasKey(key) && !parameters.getKey(key).isInteger())
                return false;
        }
        auto value = [&](const char *key, long long fallback) {
            return parameters.hasKey(key) ? parameters.getKey(key).getIntValue() : fallback;
        };
        const long long kind = value("/Predictor", 1);
        if (kind != 1 && kind != 2 && (kind < 10 || kind > 15))
            return false;
        predictor = int(kind);
        colors = value("/Colors", 1);
        bits = value("/BitsPerComponent", 8);
        columns = value("/Columns", 1);
        if (predictor == 1)
            return true;
        // PNG rows take 1, 2, 4, 8 or 16 bits a sample; TIFF rows any width up to 16.
        const bool png = predictor >= 10;
        const bool bitsValid = png ? (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16) : (bits >= 1 && bits <= 16);
        return bitsValid && colors >= 1 && columns >= 1;
    }

    // The bytes of a row, or 0 when a row alone would be past the budget.
    std::size_t rowBytes() const
    {
        constexpr long long maxBits = (long long)(DecodeBudget::maxBytes)*8;
        if (colors > maxBits / bits || columns > maxBits / (colors * bits))
            return 0;
        const long long rowBits = colors * bits * columns;
        return rowBits > maxBits ? 0 : std::size_t((rowBits + 7) / 8);
    }
};

// Undoes a TIFF or PNG predictor row by row. A last row cut short is completed with zeros, as
// QPDF's own decoder does; an unknown PNG row type leaves the row as it is.
class Unpredicted : public Pipeline {
public:
    Unpredicted(Counted *next, const PredictorParameters &parameters)
        : Pipeline("predictor", next),
          m_counted(next),
          m_png(parameters.predictor >= 10),
          m_colors(int(parameters.colors)),
          m_bits(int(parameters.bits)),
          m_rowBytes(parameters.rowBytes()),
          m_samples(m_rowBytes == 0 ? 0 : std::size_t(parameters.colors * parameters.columns))
    {
        // A pixel's bytes, at least one: what the PNG types look back by.
        // (A row too wide for the budget is never decoded, and its parameters may overflow.)
        if (m_rowBytes > 0)
            m_pixelBytes = std::max<std::size_t>(1, std::size_t(parameters.colors * parameters.bits / 8));
    }

    void write(unsigned char const *data, size_t length) override
    {
        if (length == 0)
            return;
        if (m_rowBytes == 0)
            m_counted->refuse();
        if (m_row.empty()) {
            m_row.resize(m_rowBytes + (m_png ? 1 : 0));
            m_previous.assign(m_rowBytes, 0);
        }
        while (length > 0) {
            const std::size_t taken = std::min(length, m_row.size() - m_filled);
            std::memcpy(m_row.data() + m_filled, data, taken);
            m_filled += taken;
            data += taken;
            length -= taken;
            if (m_filled == m_row.size())
                flushRow();
        }
    }

    void finish() override
    {
        if (m_filled > 0) {
            std::fill(m_row.begin() + std::ptrdiff_t(m_filled), m_row.end(), 0);
            flushRow();
        }
        getNext()->finish();
    }

private:
    void flushRow()
    {
        unsigned char *row = m_row.data() + (m_png ? 1 : 0);
        if (m_png)
            undoPng(m_row[0], row);
        else
            undoTiff(row);
        getNext()->write(row, m_rowBytes);
        std::memcpy(m_previous.data(), row, m_rowBytes);
        m_filled = 0;
    }

    void undoPng(unsigned char type, unsigned char *row) const
    {
        const unsigned char *above = m_previous.data();
        const std::size_t back = m_pixelBytes;
        for (std::size_t i = 0; i < m_rowBytes; ++i) {
            const int a = i >= back ? row[i - back] : 0;
            const int b = above[i];
            const int c = i >= back ? above[i - back] : 0;
            int predicted = 0;
            switch (type) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4: {
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default:
                break;
            }
            row[i] = static_cast<unsigned char>(row[i] + predicted);
        }
    }

    // Each sample, counted from the row's first bit, plus the same colour's sample before it;
    // the bits after the last sample are cleared.
    void undoTiff(unsigned char *row)
    {
        const std::size_t samples = m_samples;
        const unsigned mask = (1u << m_bits) - 1;
        if (m_bits == 8) {
            for (std::size_t i = std::size_t(m_colors); i < m_rowBytes; ++i)
                row[i] = static_cast<unsigned char>(row[i] + row[i - std::size_t(m_colors)]);
            return;
        }
        std::vector<unsigned> &values = m_samplesOfRow;
        values.resize(samples);
        for (std::size_t s = 0; s < samples; ++s) {
            unsigned value = 0;
            for (int bit = 0; bit < m_bits; ++bit) {
                const std::size_t at = s * std::size_t(m_bits) + std::size_t(bit);
                value = value << 1 | ((row[at / 8] >> (7 - at % 8)) & 1u);
            }
            values[s] = s >= std::size_t(m_colors) ? (value + values[s - std::size_t(m_colors)]) & mask : value;
        }
        std::memset(row, 0, m_rowBytes);
        for (std::size_t s = 0; s < samples; ++s) {
            for (int bit = 0; bit < m_bits; ++bit) {
                const std::size_t at = s * std::size_t(m_bits) + std::size_t(bit);
                if ((values[s] >> (m_bits - 1 - bit)) & 1u)
                    row[at / 8] = static_cast<unsigned char>(row[at / 8] | (0x80u >> (at % 8)));
            }
        }
    }

    Counted *m_counted;
    const bool m_png;
    const int m_colors;
    const int m_bits;
    const std::size_t m_rowBytes;
    const std::size_t m_samples;  // of a TIFF row
    std::size_t m_pixelBytes = 1;
    std::vector<unsigned char> m_row;  // as it comes, a PNG row with its type byte first
    std::vector<unsigned char> m_previous;
    std::vector<unsigned> m_samplesOfRow;
    std::size_t m_filled = 0;
};

// /FlateDecode: inflated, the predictor undone, then counted: what comes out counts, a last
// row completed with zeros included (a row takes away no more than its type byte).
class FlateFilter : public QPDFStreamFilter {
public:
    bool setDecodeParms(QPDFObjectHandle parameters) override { return m_parameters.read(parameters); }

    Pipeline *getDecodePipeline(Pipeline *next) override
    {
        m_counted = std::make_unique<Counted>(next, DecodeBudget::current());
        Pipeline *head = m_counted.get();
        if (m_parameters.predictor != 1) {
            m_unpredicted = std::make_unique<Unpredicted>(m_counted.get(), m_parameters);
            head = m_unpredicted.get();
        }
        m_flate = std::make_unique<Pl_Flate>("inflate", head, Pl_Flate::a_inflate);
        // Damaged data decodes as far as it goes, as with QPDF's own decoder; the reader has
        // warnings switched off.
        m_flate->setWarnCallback([](char const *, int) {});
        return m_flate.get();
    }

private:
    PredictorParameters m_parameters;
    std::unique_ptr<Counted> m_counted;
    std::unique_ptr<Unpredicted> m_unpredicted;
    std::unique_ptr<Pl_Flate> m_flate;
};

// /RunLengthDecode expands a byte pair to 128 bytes: counted like inflating. Decoded only where
// QPDF decodes specialized filters, as its own decoder.
class RunLengthFilter : public QPDFStreamFilter {
public:
    Pipeline *getDecodePipeline(Pipeline *next) override
    {
        m_counted = std::make_unique<Counted>(next, DecodeBudget::current());
        m_runLength = std::make_unique<Pl_RunLength>("run length", m_counted.get(), Pl_RunLength::a_decode);
        return m_runLength.get();
    }
    bool isSpecializedCompression() override { return true; }

private:
    std::unique_ptr<Counted> m_counted;
    std::unique_ptr<Pl_RunLength> m_runLength;
};

// /LZWDecode, which expands as much as inflating, is not decoded: no parameters are accepted,
// so QPDF keeps such a stream as it is.
class LzwFilter : public QPDFStreamFilter {
public:
    bool setDecodeParms(QPDFObjectHandle) override
    {
        if (DecodeBudget *budget = DecodeBudget::current())
            budget->noteLzwLeft();
        return false;
    }
    Pipeline *getDecodePipeline(Pipeline *) override { throw std::logic_error("stream filter not supported"); }
};

void registerFilters()
{
    QPDF::registerStreamFilter("/FlateDecode", [] { return std::make_shared<FlateFilter>(); });
    QPDF::registerStreamFilter("/RunLengthDecode", [] { return std::make_shared<RunLengthFilter>(); });
    QPDF::registerStreamFilter("/LZWDecode", [] { return std::make_shared<LzwFilter>(); });
}

}  // namespace

DecodeBudget::DecodeBudget() : m_previous(currentBudget)
{
    // QPDF keeps its decoders in one table for the process: they are replaced before any of
    // this layer's threads reads a document.
    static std::once_flag registered;
    std::call_once(registered, registerFilters);
    currentBudget = this;
}

DecodeBudget::~DecodeBudget()
{
    currentBudget = m_previous;
}

void DecodeBudget::spend(std::size_t length)
{
    if (m_exceeded || length > maxBytes - m_used) {
        m_exceeded = true;
        throw BudgetExceeded();
    }
    m_used += length;
}

DecodeBudget *DecodeBudget::current()
{
    return currentBudget;
}

}  // namespace torvel
