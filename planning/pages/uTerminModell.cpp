#include "planning/pages/uTerminModell.h"

#include "controls/set/uSymbole.h"

#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "entities/uDzoSql.h"
#include "planning/pages/uKalenderTag.h"

#include <QBrush>
#include <QDate>
#include <algorithm>
#include <optional>
#include <vector>

namespace px::planning {

using shell::TTerminBlock;
using shell::TTerminZeile;

namespace {

QString DatumOderNA(double datum)
{
    return datum < 1 ? QStringLiteral("n/a") : formatDate(datum);
}

} // namespace

int TTerminModell::ArtIcon(int art, bool kontoOnline)
{
    if (!kontoOnline && art == 10)
        return ArtToImageIndex(38);
    if (!kontoOnline && art == 11)
        return ArtToImageIndex(37);
    return ArtToImageIndex(art);
}

TTerminModell::TTerminModell(QObject* parent) : QAbstractTableModel(parent) {}

void TTerminModell::Laden(int kontoId)
{
    TTerminBlock block;
    block.Init(kontoId);
    SetZeilen(block.Zeilen, LadeOnlineKonten());
}

QSet<int> TTerminModell::LadeOnlineKonten()
{
    QSet<int> online;
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        entities::OpenBound(q.get(), QStringLiteral("SELECT KontoID FROM KontoIntern WHERE OnlineZugang > 0"),
                            std::initializer_list<entities::TBoundValue>{});
        for (int r = 0; r < q->GetDataSet()->RecordCount(); ++r)
            online.insert(q->GetDataSet()->FieldAt(r, 0).AsInteger());
    }
    return online;
}

void TTerminModell::SetZeilen(const QList<TTerminZeile>& zeilen, const QSet<int>& onlineKonten)
{
    beginResetModel();
    m_zeilen = zeilen;
    m_online = onlineKonten;
    Sortieren();
    endResetModel();
}

void TTerminModell::sort(int column, Qt::SortOrder order)
{
    if (column >= Spalten)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList vorher = persistentIndexList();
    QList<int> ids;
    for (const QModelIndex& i : vorher)
        ids << (i.row() < m_zeilen.size() ? m_zeilen[i.row()].TerminID : 0);
    m_sortSpalte = column;
    m_sortFolge = order;
    Sortieren();
    QModelIndexList nachher;
    for (qsizetype k = 0; k < vorher.size(); ++k)
        nachher << index(ZeileVon(ids[k]), vorher[k].column());
    changePersistentIndexList(vorher, nachher);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TTerminModell::Sortieren()
{
    if (m_sortSpalte < 0)
        return;
    const int spalte = m_sortSpalte;
    const auto zahl = [spalte](const TTerminZeile& z) -> std::optional<double> {
        switch (spalte) {
        case Betrag: return z.Betrag;
        case LetzteAusf: return z.LetzteAusfuehrung;
        case NextDate: return z.NextTermin;
        case Art: return z.Art;
        case KontoID: return z.KontoID;
        case Extern: return z.Extern ? 1 : 0;
        default: return std::nullopt;
        }
    };
    QList<QString> texte;
    std::vector<qsizetype> reihe(size_t(m_zeilen.size()));
    for (qsizetype r = 0; r < m_zeilen.size(); ++r) {
        reihe[size_t(r)] = r;
        texte << data(createIndex(int(r), spalte), Qt::DisplayRole).toString();
    }
    const bool ab = m_sortFolge == Qt::DescendingOrder;
    std::stable_sort(reihe.begin(), reihe.end(), [&](qsizetype a, qsizetype b) {
        const auto za = zahl(m_zeilen[a]), zb = zahl(m_zeilen[b]);
        const int c = za ? (*za < *zb ? -1 : *za > *zb ? 1 : 0) : QString::localeAwareCompare(texte[a], texte[b]);
        return ab ? c > 0 : c < 0;
    });
    QList<TTerminZeile> neu;
    neu.reserve(m_zeilen.size());
    for (qsizetype r : reihe)
        neu << m_zeilen[r];
    m_zeilen = std::move(neu);
}

int TTerminModell::ZeileVon(int terminId) const
{
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen[i].TerminID == terminId)
            return i;
    return -1;
}

int TTerminModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_zeilen.size()); }
int TTerminModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Spalten; }

QVariant TTerminModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The kind column shows its symbol under an empty caption.
    static const char* const texte[Spalten] = {"", "Konto", "Kategorie", "zuletzt ausgeführt", "", "_KontoID", "Empfänger/Auftragg.",
                                               "", "Betrag [€] ", "Verwendungszweck", "Wiederholung", "Nächste Ausführung"};
    return section >= 0 && section < Spalten ? QString::fromUtf8(texte[section]) : QVariant();
}

QVariant TTerminModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return {};
    const TTerminZeile& z = m_zeilen[index.row()];
    if (role == Qt::UserRole)
        return z.TerminID;
    if (role == Qt::ForegroundRole) {
        if (index.column() == Betrag && toCents(z.Betrag) < 0)
            return QBrush(Qt::red);
        if (index.column() == Beschreibung && TTerminBlock::AusfuehrungRot(z.Ausfuehrung))
            return QBrush(Qt::red);
        return {};
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() == Betrag ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::CheckStateRole && index.column() == Extern)
        return z.Extern ? Qt::Checked : Qt::Unchecked;
    if (role == IconRolle && index.column() == Art)
        return ArtIcon(z.Art, m_online.contains(z.KontoID));
    if (role == Qt::DecorationRole && index.column() == Art)
        return controls::ZahlungsSymbol(ArtIcon(z.Art, m_online.contains(z.KontoID)));
    if (role == Qt::EditRole && index.column() == Art)
        return z.Art;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    // The kind is the symbol; its number stays under the edit role for sorting and callers.
    case Art: return {};
    case Konto: return z.Kontoname;
    case Kategorie: return z.Kategorie;
    case LetzteAusf: return DatumOderNA(z.LetzteAusfuehrung);
    case Extern: return {};
    case KontoID: return z.KontoID;
    case Empfaenger: return z.Empfaenger.isEmpty() ? QStringLiteral("n/a") : z.Empfaenger;
    case Beschreibung: return TTerminBlock::AusfuehrungText(z.Ausfuehrung);
    case Betrag: return TTerminBlock::BetragText(z.Betrag);
    case VZweck: return z.Verwendungszweck;
    case Frequenz: return TTerminBlock::IntervallText(z.Intervall);
    case NextDate: return DatumOderNA(z.NextTermin);
    default: return {};
    }
}

} // namespace px::planning
