/*
 * Forwards to saveAndLaunchFile, moving both arguments into that coroutine.
 */
#include "file_helper.h"

#include "file_opener_mobile.h"

namespace torvel {

QCoro::Task<QString> saveAndOpenFile(QByteArray bytes, QString fileName)
{
    co_return co_await saveAndLaunchFile(std::move(bytes), std::move(fileName));
}

}  // namespace torvel
