#pragma once

// "Einsatz bearbeiten" of a staff operation: the e-mail address kept with it. Any text is taken,
// the empty one too; "Speichern" (and "done" on the keyboard) PATCHes {"torvel_email": text} and
// closes with the changed Operation. The save shows no overlay and no success toast; a failed
// PATCH keeps the page open with the text and says "Fehler beim Speichern", so that the user
// knows the address was not kept.

#include "editor_page_controller.h"

namespace torvel {

class TaskforceOperationEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    static const QString emailKey;

    explicit TaskforceOperationEditPageController(QObject *parent = nullptr);

    QString title() const override;
    bool canDelete() const override { return false; }

protected:
    void opened(const QVariantMap &arguments) override;
    QString heading() const override;
    QString saveTag() const override;
    SaveMode saveMode() const override { return SaveMode::quiet; }
    QCoro::Task<QVariant> submit() override;
};

}  // namespace torvel
