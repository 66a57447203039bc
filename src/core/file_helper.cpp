#include "file_helper.h"

#include "file_opener_mobile.h"

namespace torvel {

QCoro::Task<QString> saveAndOpenFile(QByteArray bytes, QString fileName)
{
    co_return co_await saveAndLaunchFile(std::move(bytes), std::move(fileName));
}

QCoro::Task<QString> saveAndOpenAttachment(QByteArray bytes, QString id, QString extension)
{
    co_return co_await saveAndLaunchAttachment(std::move(bytes), std::move(id), std::move(extension));
}

}  // namespace torvel
