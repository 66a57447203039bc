#include "demo_data.h"

#include "dev_server.h"

namespace devserver {

namespace {

// Catalogue records ("departments", "organisations") are {"id", "menuvalue"}.
void seedCatalogue(DevServer &server, const QString &collection, const QStringList &names)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        server.putRecord(collection, QJsonObject{{"id", QString::number(i + 1)}, {"menuvalue", names[i]}});
}

}  // namespace

void seedDemo(DevServer &server)
{
    seedCatalogue(server, QStringLiteral("departments"),
                  {QStringLiteral("Abteilung Mitte"), QStringLiteral("Abteilung Nord"), QStringLiteral("Abteilung Süd"),
                   QStringLiteral("Jugendfeuerwehr")});
    seedCatalogue(server, QStringLiteral("organisations"),
                  {QStringLiteral("Polizei"), QStringLiteral("Rettungsdienst"), QStringLiteral("Technisches Hilfswerk"),
                   QStringLiteral("Stadtwerke")});
}

}  // namespace devserver
