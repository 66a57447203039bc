#include "page_action.h"

#include "ui_port.h"

namespace torvel {

OverlayGuard::OverlayGuard(const QString &text) : m_pending(true)
{
    uiPort().showLoading(text);
}

OverlayGuard OverlayGuard::joining(const QString &text)
{
    if (!uiPort().isLoadingShown())
        uiPort().showLoading(text);
    return joining();
}

OverlayGuard OverlayGuard::joining()
{
    OverlayGuard guard;
    guard.m_pending = true;
    return guard;
}

OverlayGuard::OverlayGuard(OverlayGuard &&other) noexcept : m_pending(other.m_pending)
{
    other.m_pending = false;
}

OverlayGuard::~OverlayGuard()
{
    dismiss();
}

void OverlayGuard::dismiss()
{
    if (!m_pending)
        return;
    m_pending = false;
    uiPort().dismissLoading();
}

}  // namespace torvel
