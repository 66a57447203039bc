#pragma once

// "Bitte Transponder auflegen": the key number arrives as typed input (a reader that acts as a
// keyboard, or typed by hand) in a masked field; "OK" looks it up. A person found closes the
// sheet with the Personal; a number nobody holds shows "Nicht gefunden" above the sheet, which
// stays open for the next try, as it does when the lookup fails.

#include "sheet_controller.h"

namespace torvel {

class TransponderSheetController : public torvel::SheetController {
    Q_OBJECT
    QML_ELEMENT
public:
    static const QString keyNumberKey;

    explicit TransponderSheetController(QObject *parent = nullptr);

protected:
    QCoro::Task<std::optional<QVariant>> work() override;
};

}  // namespace torvel
