#include "exchange/qif/uExportWriteQIF.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/bookings/uDzoBuchung.h"
#include "entities/uDzoSql.h"
#include "platform/CodePage.h"

#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <set>

namespace px::exchange {

namespace {

struct TZeile {
    int id = 0, kategorieId = 0, standort = 3, art = 0;
    double valuta = 0, mwst = 0;
    qint64 cents = 0;
    QString empfaenger, zweck, kategorie;
};

struct TKat {
    QString name;
    int parent = -1;
};

TZeile LiesZeile(TVXDataSet* d, int r)
{
    auto f = [&](const char* n) { return d->FieldAt(r, d->FieldIndex(QLatin1String(n))); };
    TZeile z;
    z.id = f("BuchungID").AsInteger();
    z.kategorieId = f("KategorieID1").AsInteger();
    z.standort = f("Standort").AsInteger();
    z.art = f("Art").AsInteger();
    z.valuta = f("Valuta").AsFloat();
    z.mwst = f("MwstSatz").AsFloat();
    z.cents = toCents(f("BetragEUR").AsFloat());
    z.empfaenger = TExportWriteQIF::EineZeile(f("Empfaenger").AsString());
    // The import cuts the memo after 216 characters into the second purpose text: the first one
    // fills them when a second one follows.
    QString z1 = TExportWriteQIF::Zweckzeilen(f("Verwendungszweck1bis8").AsString());
    const QString z2 = TExportWriteQIF::Zweckzeilen(f("Verwendungszweck9bis16").AsString()).trimmed();
    // The import trims the memo: blanks before the text would move the second text's start.
    while (!z1.isEmpty() && z1.front().isSpace())
        z1.remove(0, 1);
    z.zweck = z2.isEmpty() ? z1.trimmed() : z1.leftJustified(216, QLatin1Char(' ')) + z2;
    z.kategorie = TExportWriteQIF::EineZeile(f("Kategorie1").AsString());
    return z;
}

} // namespace

TExportWriteQIF::TExportWriteQIF() : m_datumAb(nowDayNumber()) {}

QString TExportWriteQIF::EineZeile(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : t)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}

QString TExportWriteQIF::Zweckzeilen(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString aus;
    aus.reserve(t.size());
    for (const QChar c : std::as_const(t)) {
        if (c != QLatin1Char('\n')) {
            aus += c;
            continue;
        }
        // A line break ends the purpose line: blanks up to the next one, as the purpose lines of a booking stand.
        const qsizetype rest = aus.size() % kZweckZeilenLaenge;
        if (rest != 0)
            aus += QString(kZweckZeilenLaenge - rest, QLatin1Char(' '));
    }
    return aus;
}

QString TExportWriteQIF::BuildLine(const QString& code, const QString& text)
{
    const QString t = text.trimmed();
    return code + (t.isEmpty() ? QStringLiteral("Keine Angabe") : t);
}

QString TExportWriteQIF::BetragText(qint64 cents)
{
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2,%3").arg(cents < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString TExportWriteQIF::VATKategorie(double satz)
{
    const QString basis = QStringLiteral("[Mehrwertsteuer]/_VATCode_N_");
    if (satz == std::floor(satz) && satz >= 17 && satz <= 26)
        return basis + QChar(QLatin1Char('0').unicode() + int(satz) - 17);
    if (satz == 16)
        return basis + QLatin1Char('I');
    // Read back as itself: the older reading of "I" alone would give 16.
    return basis + QStringLiteral("I:") + germanLocale().toString(satz, 'g', 6);
}

int TExportWriteQIF::Export()
{
    m_fehler.clear();
    m_anzahl = 0;
    auto* buchungen = GlobalDzoAs<TDzoBuchung>(GlobalDzo::Buchung);
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    QList<TZeile> zeilen;
    if (TVXDataSet* d = buchungen->QtFuerQIFExport(m_kontoId, m_datumAb))
        for (int r = 0; r < d->RecordCount(); ++r) {
            const TZeile z = LiesZeile(d, r);
            // Planned rows and orders are not at the bank yet: another program would take them as done.
            if (z.standort == 3)
                zeilen.append(z);
        }
    if (zeilen.isEmpty()) {
        MsgBox(QStringLiteral("Es wurden keine Buchungen für den Export gefunden,\r\nüberprüfen Sie das Datum."), mtInformation, mbOk);
        return 2;
    }
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const TZeile& a, const TZeile& b) {
        return a.valuta != b.valuta ? a.valuta < b.valuta : a.id < b.id;
    });
    QHash<int, TKat> kats;
    {
        auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("QifExportKategorien"));
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT KategorieID, Kategoriename, SortierID FROM Kategorie;"), {})) {
            TVXDataSet* d = q->GetDataSet();
            for (int r = 0; r < d->RecordCount(); ++r)
                kats.insert(d->FieldAt(r, 0).AsInteger(), {d->FieldAt(r, 1).AsString(), d->FieldAt(r, 2).AsInteger()});
        }
        q->Close();
    }
    auto pfad = [&](int id, const QString& text) {
        auto it = kats.constFind(id);
        if (it == kats.cend())
            return EineZeile(text);
        QString p = text;
        std::set<int> besucht{id};
        int parent = it->parent;
        while (parent != -1 && besucht.insert(parent).second) {
            auto e = kats.constFind(parent);
            if (e == kats.cend())
                break;
            const QString n = EineZeile(e->name).trimmed();
            if (!n.isEmpty() && n.compare(QLatin1String("keine"), Qt::CaseInsensitive) != 0)
                p = n + QLatin1Char(':') + p;
            parent = e->parent;
        }
        return EineZeile(p);
    };

    QStringList out;
    const int typ = konten->GetKontoTypByID(m_kontoId);
    out << (typ == 102 || typ == 105 ? QStringLiteral("!Type:Cash") : typ == 103 ? QStringLiteral("!Type:CCard") : QStringLiteral("!Type:Bank"));
    auto teil = [&](const QString& kpfad, qint64 cents, double satz) {
        const qint64 anteil = satz != 0 ? toCents(RoundTo(2, satz * (double(cents) / 100.0) / (satz + 100))) : 0;
        out << BuildLine(QStringLiteral("S"), kpfad) << BuildLine(QStringLiteral("$"), BetragText(cents - anteil));
        if (satz != 0)
            out << QStringLiteral("S") + VATKategorie(satz) << QStringLiteral("$") + BetragText(anteil);
    };
    QString kontoname;
    {
        auto q = entities::NamedSql(GlobalDatabase, QStringLiteral("QifExportKonto"));
        if (entities::OpenBound(q.get(), QStringLiteral("SELECT Kontoname FROM KontoIntern WHERE KontoID = :id"),
                                {entities::BindInt(QStringLiteral("id"), m_kontoId)}) &&
            q->GetDataSet()->RecordCount() > 0)
            kontoname = EineZeile(q->GetDataSet()->FieldAt(0, 0).AsString()).trimmed();
        q->Close();
    }
    for (const TZeile& z : std::as_const(zeilen)) {
        out << QStringLiteral("D") + formatDate(z.valuta).left(10);
        out << QStringLiteral("T") + BetragText(z.cents);
        // An opening balance and an archive's carry-forward are the account's balance on that day,
        // which QIF writes as the opening balance of the account itself.
        if (!kontoname.isEmpty() && (z.art == BuchungsArt::Eroeffnungssaldo || z.art == BuchungsArt::Archiv)) {
            out << QStringLiteral("POpening Balance") << BuildLine(QStringLiteral("M"), z.zweck)
                << QStringLiteral("L[") + kontoname + QLatin1Char(']') << QStringLiteral("^");
            ++m_anzahl;
            continue;
        }
        out << BuildLine(QStringLiteral("P"), z.empfaenger) << BuildLine(QStringLiteral("M"), z.zweck);
        out << BuildLine(QStringLiteral("L"), pfad(z.kategorieId, z.kategorie));
        if (z.kategorieId == 1) {
            QList<TZeile> teile;
            TVXDataSet* d = buchungen->OpenByBuchungID(z.id);
            for (int r = 0; d && r < d->RecordCount(); ++r)
                teile.append(LiesZeile(d, r));
            for (const TZeile& t : std::as_const(teile))
                teil(pfad(t.kategorieId, t.kategorie), t.cents, t.mwst);
        } else if (z.mwst != 0) {
            teil(pfad(z.kategorieId, z.kategorie), z.cents, z.mwst);
        }
        out << QStringLiteral("^");
        ++m_anzahl;
    }
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly)) {
        m_fehler = f.errorString();
        return 1;
    }
    f.write(platform::encode(out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), platform::CodePage::Windows1252));
    if (!f.commit()) {
        m_fehler = f.errorString();
        return 1;
    }
    return 0;
}

} // namespace px::exchange
