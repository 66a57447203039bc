#include "row_list_model.h"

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
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { QQuickStyle::setStyle(u"Material"_s); }

    // The module's qmldir lies at qrc:/Torvel/qmldir.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(u"qrc:/"_s);
        engine->rootContext()->setContextProperty(u"rowsFixture"_s, &m_rows);
    }

private:
    RowsFixture m_rows;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_ui, Setup)

#include "tst_ui.moc"
