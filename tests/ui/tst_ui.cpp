#include "address_model.h"
#include "clock_helper.h"
#include "editor_page_controller.h"
#include "fake_ui_port.h"
#include "gate.h"
#include "icons.h"
#include "row_list_model.h"
#include "sheet_controller.h"

#include <QCoro/QCoroSignal>

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(TorvelPlugin)

using namespace torvel;
using namespace Qt::StringLiterals;

// Rows as page controllers make them, for the list tests: count rows of three lines of the kind.
class RowsFixture : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE RowListModel *make(int count, int kind)
    {
        auto *rows = new RowListModel(this);
        QList<RowListModel::Row> list;
        for (int i = 0; i < count; ++i) {
            list << RowListModel::Row{
                {u"2026/%1: Brand Wohnung"_s.arg(i), u"15.12. 08:00 Uhr"_s, u"Hauptstraße 12 21335 Lüneburg"_s},
                RowListModel::Kind(kind)};
        }
        rows->setRows(list);
        return rows;
    }

    // One row with a time at its right and two markers: a paper clip in the row's colour and a
    // green check.
    Q_INVOKABLE RowListModel *makeMarked()
    {
        auto *rows = new RowListModel(this);
        RowListModel::Row row;
        row.lines = {u"Jana Krüger"_s, u"HLF 20/1"_s};
        row.trailingText = u"08:15"_s;
        row.markers = {{Icons::Paperclip}, {Icons::Check, QColor(u"#2E7D32"_s), true, u"übermittelt"_s}};
        rows->setRows({row});
        return rows;
    }
};

// An editor of the tests that counts its saves, each of which goes through the fake UI port and
// closes the page with the values.
class CountingEditor : public torvel::EditorPageController {
    Q_OBJECT
    Q_PROPERTY(int saves READ saves NOTIFY saved)
public:
    int saves() const { return m_saves; }

signals:
    void saved();

protected:
    using EditorPageController::EditorPageController;
    QCoro::Task<QVariant> submit() override
    {
        ++m_saves;
        emit saved();
        const QVariant result = values();
        co_return result;
    }

private:
    int m_saves = 0;
};

// An editor for the EditorPage tests: a name, a required keyword picked from two suggestions and
// a message. It starts with the "values" of its arguments.
class EditorFixture : public CountingEditor {
    Q_OBJECT
public:
    explicit EditorFixture(QObject *parent)
        : CountingEditor({{u"name"_s, u"Name"_s},
                          {u"keyword"_s, u"AAO Stichwort"_s, FormField::Text, u"Wählen Sie ein AAO Stichwort aus"_s, {}, true},
                          {u"message"_s, u"Meldung"_s}},
                         parent)
    {
    }

protected:
    void opened(const QVariantMap &arguments) override
    {
        setValues(arguments.value(u"values"_s).toMap());
        setOffers(u"keyword"_s, {QVariantMap{{u"value"_s, u"B1"_s}, {u"title"_s, u"B1 (Brand klein)"_s}},
                                 QVariantMap{{u"value"_s, u"B2"_s}, {u"title"_s, u"B2 (Brand Wohnung)"_s}}});
    }
    QString heading() const override { return u"Eintrag bearbeiten"_s; }
    QString saveTag() const override { return u"fixture save 1"_s; }
};

// A form with a field of each kind a page may give for its own use: the storage location, read
// only and "Laden..." until locate() tells it, and an e-mail address.
class FieldKindsFixture : public CountingEditor {
    Q_OBJECT
public:
    explicit FieldKindsFixture(QObject *parent)
        : CountingEditor(
            {{u"location"_s, u"Speicherort"_s, FormField::Info, {}, u"Laden..."_s}, {u"email"_s, u"E-Mail"_s, FormField::Email}},
            parent)
    {
    }
    Q_INVOKABLE void locate(const QString &location) { setHint(u"location"_s, location); }

protected:
    QString heading() const override { return u"Einsatz bearbeiten"_s; }
    QString saveTag() const override { return u"fixture save 2"_s; }
};

// A sheet that only shows: its one button closes it without a result.
class ShowSheetFixture : public torvel::SheetController {
    Q_OBJECT
public:
    explicit ShowSheetFixture(QObject *parent) : SheetController({}, parent) {}

protected:
    QCoro::Task<std::optional<QVariant>> work() override { co_return QVariant(); }
};

// A sheet for the SheetForm tests: one key number that Enter does not submit. Its work waits
// until the test opens the gate; "4711" is found and closes the sheet with the person's name,
// any other number shows the alert "Nicht gefunden" and keeps the sheet open.
class SheetFixture : public torvel::SheetController {
    Q_OBJECT
public:
    SheetFixture(Gate *gate, QObject *parent)
        : SheetController(
            {{u"key"_s, u"Transponder"_s, FormField::Number, u"Bitte geben Sie eine Nummer ein"_s, {}, false, 1, false}}, parent),
          m_gate(gate)
    {
    }

protected:
    QCoro::Task<std::optional<QVariant>> work() override
    {
        const QString key = text(u"key"_s);
        co_await qCoro(m_gate, &Gate::opened);
        if (key == u"4711")
            co_return QVariant(u"Jana Krüger"_s);
        co_await uiPort().myAlertDialog(false, u"Nicht gefunden"_s,
                                        u"Es konnte kein Benutzer zu diesem Transponder gefunden werden"_s);
        co_return std::nullopt;
    }

private:
    Gate *m_gate;
};

class EditorFixtures : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE torvel::EditorPageController *make() { return new EditorFixture(this); }
    Q_INVOKABLE torvel::SheetController *makeSheet() { return new SheetFixture(&m_gate, this); }
    Q_INVOKABLE torvel::EditorPageController *makeFieldKinds() { return new FieldKindsFixture(this); }
    Q_INVOKABLE torvel::SheetController *makeShowSheet() { return new ShowSheetFixture(this); }
    // Sets the app's clock; null returns it to the system clock.
    Q_INVOKABLE void setClock(const QVariant &time)
    {
        const QDateTime fixed = time.toDateTime();
        setCurrentDateTime(fixed.isValid() ? std::optional<QDateTime>(fixed.toLocalTime()) : std::nullopt);
    }

    // Lets the sheet's work go on.
    Q_INVOKABLE void openGate() { emit m_gate.opened(); }

    // An operation as the pages hand it on in their arguments.
    Q_INVOKABLE QVariant operation() const
    {
        LocalOperation operation;
        operation.id = u"op-1"_s;
        operation.year = 2026;
        operation.number = 7;
        operation.subcase = u"Brand Wohnung"_s;
        return QVariant::fromValue(operation);
    }

    // A party as the address list hands it on: causer and cost bearer.
    Q_INVOKABLE QVariant address() const
    {
        OperationAddress address;
        address.id = u"adr-1"_s;
        address.operationId = u"op-1"_s;
        address.name2 = u"Kai"_s;
        address.name1 = u"Brandt"_s;
        address.causer = true;
        address.costBearer = true;
        return QVariant::fromValue(address);
    }

    // The titles of the alerts shown so far, oldest first.
    Q_INVOKABLE QStringList alerts() const
    {
        QStringList titles;
        for (const UiCall &call : port->callsOf(UiKind::Alert))
            titles << call.texts.first();
        return titles;
    }

    // The error toasts the pages have shown so far, oldest first.
    Q_INVOKABLE QStringList errorToasts() const
    {
        QStringList texts;
        for (const UiCall &call : port->callsOf(UiKind::Error))
            texts << call.texts;
        return texts;
    }

    std::shared_ptr<FakeUiPort> port;

private:
    Gate m_gate;
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(u"Material"_s);
        m_editors.port = installFakeUiPort();
    }

    // The module's qmldir lies at qrc:/Torvel/qmldir.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(u"qrc:/"_s);
        engine->rootContext()->setContextProperty(u"rowsFixture"_s, &m_rows);
        engine->rootContext()->setContextProperty(u"editorFixtures"_s, &m_editors);
    }

private:
    RowsFixture m_rows;
    EditorFixtures m_editors;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_ui, Setup)

#include "tst_ui.moc"
