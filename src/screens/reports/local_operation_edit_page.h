#pragma once

// "Einsatz bearbeiten": the keyword and the address of an operation created on this device.
// Saving writes the changed copy into the local database and closes with it (the end time is
// not kept: the operation is open again); deleting removes the operation from the device and
// returns to the operations list.

#include "editor_page_controller.h"

namespace torvel {

class LocalOperationEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LocalOperationEditPageController(QObject *parent = nullptr);

    bool canDelete() const override { return true; }

    // The copy the save writes: the operation with the five texts of the form.
    static LocalOperation edited(const LocalOperation &operation, const QVariantMap &values);

protected:
    void opened(const QVariantMap &arguments) override;
    QString heading() const override;
    QString saveTag() const override { return QString(); }
    SaveMode saveMode() const override { return SaveMode::quiet; }
    std::optional<QString> refusal() const override;
    QString deleteQuestion() const override;
    QCoro::Task<QVariant> submit() override;
    QCoro::Task<void> erase() override;
    void deleted() override;
};

}  // namespace torvel
