#include "reports/evaluation/uAuswertungModelle.h"

#include "base/NumberDate.h"

#include <QBrush>
#include <QCollator>
#include <QDate>
#include <QFont>
#include <QLocale>
#include <algorithm>

namespace px::reports {

QString BetragText(qint64 cent) { return germanLocale().toString(double(cent) / 100.0, 'f', 2); }

QString WerteGruppenText(int horizontal, const QVariant& datum)
{
    bool ok = false;
    const double tag = datum.isNull() ? 0 : datum.toDouble(&ok);
    // Day 0 is the stored "no date".
    const QDate d = ok && tag != 0 ? dateFromDayNumber(tag) : QDate();
    if (!d.isValid())
        return QString();
    switch (horizontal) {
    case 7: return QStringLiteral("Werte am ") + formatDate(d);
    case 8: {
        int jahr = 0;
        const int woche = d.weekNumber(&jahr);
        return QStringLiteral("Werte in KW %1.%2").arg(woche).arg(jahr);
    }
    case 9: return QStringLiteral("Werte im Monat ") + germanLocale().toString(d, QStringLiteral("MMMM yyyy"));
    case 10: return QStringLiteral("Werte im Jahr ") + d.toString(QStringLiteral("yyyy"));
    default: return QString();
    }
}

// ---------------------------------------------------------------- table

TErgebnisModell::TErgebnisModell(QObject* parent) : QAbstractTableModel(parent) {}

void TErgebnisModell::Setze(TErgebnis ergebnis, QList<TErgebnisSpalte> spalten, const QString& summenFeld)
{
    beginResetModel();
    m_ergebnis = std::move(ergebnis);
    m_spalten = std::move(spalten);
    m_summenFeld = summenFeld;
    m_filterFeld.clear();
    m_filterWert = QVariant();
    m_sortFeld.clear();
    m_sort = 0;
    m_gruppenFeld.clear();
    m_kopf = nullptr;
    Filtern();
    endResetModel();
}

void TErgebnisModell::Sortieren(const QString& feld, int berichtSort)
{
    beginResetModel();
    m_sortFeld = feld;
    m_sort = berichtSort;
    Filtern();
    endResetModel();
}

void TErgebnisModell::Gruppieren(const QString& feld, std::function<QString(const QVariant&)> kopf)
{
    beginResetModel();
    m_gruppenFeld = feld;
    m_kopf = std::move(kopf);
    Filtern();
    endResetModel();
}

int TErgebnisModell::ErsteZeileAmTag(const QString& feld, double tag) const
{
    const int c = m_ergebnis.Spalte(feld);
    if (c < 0)
        return -1;
    const QDate gesucht = dateFromDayNumber(tag);
    for (size_t i = 0; i < m_anzeige.size(); ++i) {
        const int r = m_anzeige[i];
        if (r < 0)
            continue;
        const QVariant& v = m_ergebnis.zeilen[size_t(r)][c];
        if (!v.isNull() && dateFromDayNumber(v.toDouble()) == gesucht)
            return int(i);
    }
    return -1;
}

void TErgebnisModell::Einschraenken(const QString& feld, const QVariant& wert)
{
    beginResetModel();
    m_filterFeld = feld;
    m_filterWert = wert;
    Filtern();
    endResetModel();
}

void TErgebnisModell::Filtern()
{
    m_zeilen.clear();
    const int c = m_filterFeld.isEmpty() ? -1 : m_ergebnis.Spalte(m_filterFeld);
    for (int r = 0; r < m_ergebnis.Anzahl(); ++r) {
        if (c >= 0) {
            const QVariant& v = m_ergebnis.zeilen[size_t(r)][c];
            // Numbers compare as numbers, texts exactly as they are.
            const bool gleich = m_filterWert.typeId() == QMetaType::QString ? v.toString() == m_filterWert.toString()
                                                                             : v.toLongLong() == m_filterWert.toLongLong();
            if (!gleich)
                continue;
        }
        m_zeilen.push_back(r);
    }
    const int s = (m_sort == 1 || m_sort == 2) ? m_ergebnis.Spalte(m_sortFeld) : -1;
    if (s >= 0) {
        QCollator collator(germanLocale());
        const auto kleiner = [&](int a, int b) {
            const QVariant& va = m_ergebnis.zeilen[size_t(a)][s];
            const QVariant& vb = m_ergebnis.zeilen[size_t(b)][s];
            const bool text = va.typeId() == QMetaType::QString || vb.typeId() == QMetaType::QString;
            return text ? collator.compare(va.toString(), vb.toString()) < 0 : va.toDouble() < vb.toDouble();
        };
        if (m_sort == 1)
            std::stable_sort(m_zeilen.begin(), m_zeilen.end(), kleiner);
        else
            std::stable_sort(m_zeilen.begin(), m_zeilen.end(), [&](int a, int b) { return kleiner(b, a); });
    }
    m_anzeige.clear();
    const int g = m_kopf ? m_ergebnis.Spalte(m_gruppenFeld) : -1;
    QString letzter;
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        const int r = m_zeilen[i];
        if (g >= 0) {
            const QString kopf = m_kopf(m_ergebnis.zeilen[size_t(r)][g]);
            if (i == 0 || kopf != letzter)
                m_anzeige.push_back(-1 - r);
            letzter = kopf;
        }
        m_anzeige.push_back(r);
    }
}

int TErgebnisModell::ErgebnisZeile(int modellZeile) const
{
    return modellZeile >= 0 && modellZeile < int(m_anzeige.size()) ? std::max(m_anzeige[size_t(modellZeile)], -1) : -1;
}

qint64 TErgebnisModell::SummeCent() const
{
    const int c = m_ergebnis.Spalte(m_summenFeld);
    qint64 s = 0;
    if (c >= 0)
        for (int r : m_zeilen)
            s += toCents(m_ergebnis.zeilen[size_t(r)][c].toDouble());
    return s;
}

int TErgebnisModell::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_anzeige.size()) + (m_summenFeld.isEmpty() ? 0 : 1);
}

int TErgebnisModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_spalten.size()); }

QVariant TErgebnisModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_spalten.size())
        return QVariant();
    const TErgebnisSpalte& s = m_spalten[index.column()];
    const bool fuss = index.row() >= int(m_anzeige.size());
    if (role == ZeileRole)
        return ErgebnisZeile(index.row());
    if (!fuss && m_anzeige[size_t(index.row())] < 0) {
        const int r = -1 - m_anzeige[size_t(index.row())];
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role != Qt::DisplayRole || index.column() != 0)
            return QVariant();
        return m_kopf(m_ergebnis.Wert(r, m_gruppenFeld));
    }
    if (role == Qt::TextAlignmentRole && s.art == TSpaltenArt::Betrag)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (fuss) {
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        if (role != Qt::DisplayRole)
            return QVariant();
        if (index.column() == 0 && s.art != TSpaltenArt::Betrag)
            return QStringLiteral("Summe");
        return s.feld == m_summenFeld ? QVariant(BetragText(SummeCent())) : QVariant();
    }
    const QVariant v = m_ergebnis.zeilen[size_t(m_anzeige[size_t(index.row())])].value(m_ergebnis.Spalte(s.feld));
    if (role == Qt::EditRole)
        return v;
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (s.art) {
    case TSpaltenArt::Betrag: return BetragText(toCents(v.toDouble()));
    case TSpaltenArt::Datum: return v.isNull() ? QString() : formatDate(v.toDouble());
    case TSpaltenArt::Monat: return v.isNull() ? QString() : dateFromDayNumber(v.toDouble()).toString(QStringLiteral("MM.yyyy"));
    case TSpaltenArt::Jahr: return v.isNull() ? QString() : dateFromDayNumber(v.toDouble()).toString(QStringLiteral("yyyy"));
    case TSpaltenArt::Text: break;
    }
    if (s.feld == QLatin1String("Empfaenger") && v.toString().isEmpty())
        return QStringLiteral("n/a");
    return v.toString();
}

QVariant TErgebnisModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_spalten.size())
        return m_spalten[section].titel;
    return QVariant();
}

// ---------------------------------------------------------------- category tree

TKategorieBaumModell::TKategorieBaumModell(QObject* parent) : QAbstractItemModel(parent) {}

void TKategorieBaumModell::Setze(TKategorieBaumDaten daten)
{
    beginResetModel();
    m_daten = std::move(daten);
    Aufbauen();
    endResetModel();
}

int TKategorieBaumModell::Anhaengen(Art art, int knoten, int eltern)
{
    Eintrag e;
    e.art = art;
    e.knoten = knoten;
    e.eltern = eltern;
    QList<int>& geschwister = eltern < 0 ? m_oben : m_eintraege[size_t(eltern)].kinder;
    e.zeile = int(geschwister.size());
    m_eintraege.push_back(e);
    const int i = int(m_eintraege.size()) - 1;
    (eltern < 0 ? m_oben : m_eintraege[size_t(eltern)].kinder) << i;
    return i;
}

void TKategorieBaumModell::Aufbauen()
{
    m_eintraege.clear();
    m_oben.clear();
    m_eintraege.reserve(m_daten.knoten.size() * 2 + 1);
    std::function<void(int, int)> zweig = [&](int knoten, int eltern) {
        const int e = Anhaengen(Art::Kategorie, knoten, eltern);
        const QList<int> kinder = m_daten.Kinder(knoten);
        for (int k : kinder)
            zweig(k, e);
        // Below the children of a category its rolled-up sum.
        if (!kinder.isEmpty())
            Anhaengen(Art::Fuss, knoten, e);
    };
    for (int k : m_daten.Kinder(-1))
        zweig(k, -1);
    Anhaengen(Art::Gesamt, -1, -1);
}

QModelIndex TKategorieBaumModell::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= 4 || row < 0)
        return QModelIndex();
    const QList<int>& l = parent.isValid() ? m_eintraege[size_t(parent.internalId())].kinder : m_oben;
    if (row >= l.size())
        return QModelIndex();
    return createIndex(row, column, quintptr(l[row]));
}

QModelIndex TKategorieBaumModell::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    const int e = m_eintraege[size_t(child.internalId())].eltern;
    if (e < 0)
        return QModelIndex();
    return createIndex(m_eintraege[size_t(e)].zeile, 0, quintptr(e));
}

int TKategorieBaumModell::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_oben.size());
    if (parent.column() != 0)
        return 0;
    return int(m_eintraege[size_t(parent.internalId())].kinder.size());
}

int TKategorieBaumModell::columnCount(const QModelIndex&) const { return 4; }

QVariant TKategorieBaumModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const Eintrag& e = m_eintraege[size_t(index.internalId())];
    if (role == FussRole)
        return e.art != Art::Kategorie;
    if (role == KategorieRole)
        return e.art == Art::Kategorie ? QVariant(m_daten.knoten[size_t(e.knoten)].id) : QVariant();
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole && e.art != Art::Kategorie)
        return QBrush(Qt::white);
    if (role == Qt::FontRole && e.art != Art::Kategorie) {
        QFont f;
        f.setItalic(e.art == Art::Fuss);
        f.setBold(e.art == Art::Gesamt);
        return f;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    qint64 s = 0, ein = 0, aus = 0;
    QString name;
    switch (e.art) {
    case Art::Kategorie: {
        const TKategorieKnoten& k = m_daten.knoten[size_t(e.knoten)];
        name = k.name;
        s = k.zeigeSumme;
        ein = k.zeigeEinnahmen;
        aus = k.zeigeAusgaben;
        break;
    }
    case Art::Fuss:
        name = QStringLiteral("Summe ") + m_daten.knoten[size_t(e.knoten)].name;
        s = m_daten.FussSumme(e.knoten);
        ein = m_daten.FussEinnahmen(e.knoten);
        aus = m_daten.FussAusgaben(e.knoten);
        break;
    case Art::Gesamt:
        name = QStringLiteral("Gesamtsumme");
        s = m_daten.gesamtSumme;
        ein = m_daten.gesamtEinnahmen;
        aus = m_daten.gesamtAusgaben;
        break;
    }
    switch (index.column()) {
    case 0: return name;
    case 1: return role == Qt::EditRole ? QVariant(s) : QVariant(BetragText(s));
    case 2: return role == Qt::EditRole ? QVariant(ein) : QVariant(BetragText(ein));
    case 3: return role == Qt::EditRole ? QVariant(aus) : QVariant(BetragText(aus));
    default: return QVariant();
    }
}

QVariant TKategorieBaumModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const titel[] = {"Kategorie", "Summe", "Einnahmen", "Ausgaben"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return QString::fromLatin1(titel[section]);
    return QVariant();
}

QModelIndex TKategorieBaumModell::IndexVon(int kategorieId) const
{
    for (size_t i = 0; i < m_eintraege.size(); ++i)
        if (m_eintraege[i].art == Art::Kategorie && m_daten.knoten[size_t(m_eintraege[i].knoten)].id == kategorieId)
            return createIndex(m_eintraege[i].zeile, 0, quintptr(i));
    return QModelIndex();
}

} // namespace px::reports
