#include "exchange/assistant/uImportFluss.h"

#include <QHash>

namespace px::exchange {

TImportQuellen& ImportQuellen()
{
    static TImportQuellen q;
    return q;
}

QList<TDatenquelle> Datenquellen(bool mail)
{
    const QString weg = QStringLiteral(" Wir erklären Schritt für Schritt wie Sie den Import durchführen können.");
    QList<TDatenquelle> l{
        {QuelleID::Boerse, QStringLiteral("Korvani Börse 2005, 4, 3"), QStringLiteral("Import von Daten aus Korvani Börse Produkten."), 1},
        {QuelleID::Outlook, QStringLiteral("Microsoft Outlook"), QStringLiteral("Import von Adressdaten aus Ihrer Outlook-Kontaktliste."), mail ? 1 : 0},
        {QuelleID::MSMoney, QStringLiteral("Microsoft Money"), QStringLiteral("Für Quereinsteiger aus Microsoft Money.") + weg, 1},
        {QuelleID::Quicken, QStringLiteral("Quicken"), QStringLiteral("Für Quereinsteiger aus Quicken.") + weg, 1},
        {QuelleID::StarMoney, QStringLiteral("StarMoney"), QStringLiteral("Für Quereinsteiger aus StarMoney.") + weg, 1},
        {QuelleID::QIF, QStringLiteral("QIF-Datei"),
         QStringLiteral("Wenn Sie mit Ihrem Programm eine sogenannte QIF-Datei erzeugen können (z.B. aus Microsoft Money und Quicken), dann lässt "
                        "sich die Datei hierüber einlesen."),
         1},
        {QuelleID::CSV, QStringLiteral("CSV-Datei"),
         QStringLiteral("Für den Umstieg aus den meisten nicht in dieser Liste genannten Programme können Sie eine Datei im CSV-Format importieren. "
                        "Daten in diesem Format werden beispielsweise in MS Excel geführt. So haben Sie einen Weg, Ihr Haushaltsbuch aus Excel hier "
                        "einzulesen."),
         1},
        {QuelleID::WebCopy, QStringLiteral("Web-Copy"),
         QStringLiteral("Normalerweise lesen Sie die Kontostände Ihrer Girokonten per Umsatzabfrage online von Ihrer Bank in Korvani Pennox ein. "
                        "Diesen Service bieten Ihnen aber nicht alle Banken an. Falls Ihre Bank aber Internet-Banking unterstützt und Sie Ihre "
                        "Umsätze im Internet einsehen können, können Sie hiermit Ihre Buchungen von der Webseite der Bank kopieren und in eine leere "
                        "Datenbank einfügen. Dieses Verfahren erspart Ihnen das mühselige Abtippen Ihres Kontoauszuges."),
         1},
        {QuelleID::Mirondo4, QStringLiteral("Mirondo Banking 4.0"), QStringLiteral("Import aus Mirondo Banking 4.0"), 1},
        {QuelleID::Mirondo5, QStringLiteral("Mirondo Banking 5.0"), QStringLiteral("Import aus Mirondo Banking 5.0"), 1},
        {QuelleID::ModernCash, QStringLiteral("ModernCash / MT940-Kontoauszüge"),
         QStringLiteral("Import aus der Banking-Software ModernCash der Quirnbank AG: Konten, Empfänger, Aufträge und die Kontoauszüge im "
                        "MT940-Format (SWIFT, Dateien \"ZVLDAA*.STA\")."),
         1},
        {QuelleID::DTA, QStringLiteral("DTA"),
         QStringLiteral("Wenn Sie einen Teil Ihres Zahlungsverkehrs mit Hilfe des Datenträgeraustausch-Formats (DTA-Formats) ausüben, können "
                        "Sie hier die Dateien einlesen."),
         1},
        {QuelleID::EMailZV, QStringLiteral("Email-Zahlungsvorlage"),
         QStringLiteral("Haben Sie eine Email-Zahlungsvorlage erhalten können Sie diese hier importieren."), 1},
    };
    if (ImportQuellen().Archiv)
        l.append({QuelleID::Archiv, QStringLiteral("Archivdatei"),
                  QStringLiteral("Buchungen, die Sie in eine Archivdatei ausgelagert haben, wieder einlesen."), 1});
    return l;
}

namespace {
const QHash<int, QString>& Seiten()
{
    static const QHash<int, QString> h{{QuelleID::Boerse, QStringLiteral("TabImportBoerse")},     {QuelleID::MSMoney, QStringLiteral("TabImportMSMoney")},
                                       {QuelleID::Quicken, QStringLiteral("TabImportQuicken")},   {QuelleID::CSV, QStringLiteral("TabImportCSV")},
                                       {QuelleID::WebCopy, QStringLiteral("TabImportWebCopy")},   {QuelleID::StarMoney, QStringLiteral("TabImportStarMoney")},
                                       {QuelleID::Outlook, QStringLiteral("TabImportOutlook")},   {QuelleID::Mirondo4, QStringLiteral("TabImportMirondo")},
                                       {QuelleID::Mirondo5, QStringLiteral("TabImportMirondo")},  {QuelleID::ModernCash, QStringLiteral("TabImportModernCash")},
                                       {QuelleID::Archiv, QStringLiteral("TabImportArchiv")},     {QuelleID::DTA, QStringLiteral("TabImportDTA")},
                                       {QuelleID::QIF, QStringLiteral("TabImportQIF")},           {QuelleID::EMailZV, QStringLiteral("TabImportEMailZV")}};
    return h;
}
} // namespace

QString StartSeite(int kind) { return Seiten().value(kind, QStringLiteral("TabImportQuelle")); }

QString NaechsteSeite(const QString& seite, int quelle)
{
    if (seite == QLatin1String("TabImportQuelle"))
        return Seiten().value(quelle);
    if (seite == QLatin1String("TabImportMSMoney") || seite == QLatin1String("TabImportQuicken"))
        return QStringLiteral("TabImportQIF");
    if (seite == QLatin1String("TabImportStarMoney"))
        return QStringLiteral("TabImportCSV");
    if (seite == QLatin1String("TabImportCSV") || seite == QLatin1String("TabImportWebCopy"))
        return QStringLiteral("TabImportTable");
    return QString();
}

bool IstFertigSeite(const QString& seite)
{
    static const QStringList nurWeiter{QStringLiteral("TabImportQuelle"),    QStringLiteral("TabImportQuicken"), QStringLiteral("TabImportMSMoney"),
                                       QStringLiteral("TabImportStarMoney"), QStringLiteral("TabImportCSV"),     QStringLiteral("TabImportWebCopy")};
    return !nurWeiter.contains(seite);
}

QString ImporterVon(int quelle)
{
    switch (quelle) {
    case QuelleID::MSMoney:
    case QuelleID::Quicken:
    case QuelleID::QIF: return QStringLiteral("QIF");
    case QuelleID::CSV:
    case QuelleID::WebCopy:
    case QuelleID::StarMoney: return QStringLiteral("Tabelle");
    case QuelleID::EMailZV: return QStringLiteral("Zahlungsvorlage");
    case QuelleID::Boerse: return QStringLiteral("Boerse");
    case QuelleID::Outlook: return QStringLiteral("Kontakte");
    case QuelleID::Mirondo4:
    case QuelleID::Mirondo5: return QStringLiteral("Banking4");
    case QuelleID::ModernCash: return QStringLiteral("ModernCash");
    case QuelleID::Archiv: return QStringLiteral("Archiv");
    case QuelleID::DTA: return QStringLiteral("DTA");
    default: return QString();
    }
}

QString NichtVorhanden(int quelle)
{
    const TImportQuellen& q = ImportQuellen();
    const QString imp = ImporterVon(quelle);
    bool da = true;
    if (imp == QLatin1String("Boerse"))
        da = bool(q.Boerse);
    else if (imp == QLatin1String("Kontakte"))
        da = bool(q.Kontakte);
    else if (imp == QLatin1String("Banking4"))
        da = bool(q.Banking4);
    else if (imp == QLatin1String("ModernCash"))
        da = bool(q.ModernCash);
    else if (imp == QLatin1String("Archiv"))
        da = bool(q.Archiv);
    else if (imp == QLatin1String("DTA"))
        da = bool(q.DTA);
    else if (imp.isEmpty())
        da = false;
    if (da)
        return QString();
    for (const TDatenquelle& d : Datenquellen(true))
        if (d.id == quelle)
            return QStringLiteral("Der Import aus \"%1\" ist in diesem Programm noch nicht verfügbar.").arg(d.name);
    return QStringLiteral("Dieser Import ist in diesem Programm noch nicht verfügbar.");
}

} // namespace px::exchange
