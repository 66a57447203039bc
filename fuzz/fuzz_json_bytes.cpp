// The byte-field reader of attachments (json_bytes.h), fed with a server answer. It must agree
// with the JSON reader on every input: where the whole answer read as JSON gives the content's
// bytes, the text reader gives the same bytes, and where one fails so does the other. A
// disagreement stops the run.

#include "fuzz_support.h"

#include "json_bytes.h"
#include "json_read.h"

#include <QJsonObject>

#include <cstdlib>

using namespace torvel;
using namespace Qt::StringLiterals;

namespace {

struct Read {
    bool failed = false;
    std::optional<QByteArray> bytes;
};

template<typename Reader>
Read attempt(Reader reader)
{
    Read read;
    try {
        read.bytes = reader();
    } catch (const ConversionError &) {
        read.failed = true;
    }
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare();
    const QByteArray answer = fuzz::bytesOf(data, size);
    const QString key = u"content"_s;

    const Read asJson =
        attempt([&] { return json_read::optionalBytes(decodeAnswer(answer, "application/json").toObject(), key); });
    const Read fromText = attempt([&] {
        const json_bytes::SplitAnswer split = json_bytes::takeByteField(answer, key);
        const QJsonObject rest = decodeAnswer(split.rest, "application/json").toObject();
        const std::optional<QByteArray> inRest = json_read::optionalBytes(rest, key);
        return split.bytes ? split.bytes : inRest;
    });
    // Checked only: fails where keeping fails.
    const Read checked = attempt([&] {
        json_bytes::takeByteField(answer, key, false);
        return std::optional<QByteArray>();
    });
    if (asJson.failed != fromText.failed || asJson.bytes != fromText.bytes)
        std::abort();
    if (checked.failed && !fromText.failed)
        std::abort();

    // The list reader alone, from the first "[": where it ends, and that checking ends there too.
    const qsizetype open = answer.indexOf('[');
    if (open >= 0) {
        qsizetype kept = open, only = open;
        QByteArray bytes;
        const Read keeping = attempt([&] {
            json_bytes::readByteValues(answer, &kept, &bytes, key);
            return std::optional<QByteArray>();
        });
        const Read checking = attempt([&] {
            json_bytes::readByteValues(answer, &only, nullptr, key);
            return std::optional<QByteArray>();
        });
        if (keeping.failed != checking.failed || (!keeping.failed && (kept != only || kept > answer.size())))
            std::abort();
        // Written back and read again, the values are the same.
        if (!keeping.failed) {
            const QByteArray written = json_bytes::byteValuesText(bytes);
            qsizetype at = 0;
            QByteArray again;
            json_bytes::readByteValues(written, &at, &again, key);
            if (again != bytes || at != written.size())
                std::abort();
        }
    }
    fuzz::forgetInput();
    return 0;
}
