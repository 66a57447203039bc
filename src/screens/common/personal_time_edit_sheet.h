#pragma once

// The correction of one person's service times: the start (the operation's begin when the
// registration has none) and, while "Einsatzende setzen:" is on, the end. The limits of both
// fields are those of the sheet's opening and of the last turn of the switch; saving compares
// start and end as they are then and refuses an end before the start. The result is a
// TimeRange (no end while the switch is off); the sheet saves nothing itself.

#include "operation_personal_model.h"
#include "sheet_controller.h"

namespace torvel {

class PersonalTimeEditSheetController : public torvel::SheetController {
    Q_OBJECT
    QML_ELEMENT
public:
    static const QString startKey;
    static const QString endSetKey;
    static const QString endKey;

    explicit PersonalTimeEditSheetController(QObject *parent = nullptr);

protected:
    void received(const QVariantMap &arguments) override;
    bool counts(const QString &key) const override;
    QVariantMap limitsOnSave(const QString &key) const override;
    QCoro::Task<std::optional<QVariant>> work() override;

private:
    // Sets both fields' limits from the values as they are now; a value outside is moved to its
    // limit, as the field would show it.
    void rebuild();
    bool endSet() const;

    bool m_endSet = false;
};

}  // namespace torvel
