#pragma once

// The master data of a server operation as the operations centre delivered it: object, site
// address, alarm keywords and alarm message. Saving writes them into the local copy first and
// then to the server; the changed operation is the page's result. An operation made on the
// device is not saved here.

#include "editor_page_controller.h"


namespace torvel {

// The base is named with its namespace, or the QML tooling does not see the inheritance.
class DataEditPageController : public torvel::EditorPageController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DataEditPageController(QObject *parent = nullptr);

    // The offers of "AAO Stichwort" ({value: abbreviation, title: "B2 (Brand Wohnung)"}).
    // Loads the pick list; a failure leaves it empty (the loader has logged it).
    QCoro::Task<void> loadSubcases();

protected:
    void opened(const QVariantMap &arguments) override;
    QString heading() const override;
    QString saveTag() const override;
    std::optional<QString> refusal() const override;
    QCoro::Task<QVariant> submit() override;
};

}  // namespace torvel
