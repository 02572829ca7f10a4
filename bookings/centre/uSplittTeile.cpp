#include "bookings/centre/uSplittTeile.h"

namespace px::bookings {

TSplittTeilListe::TSplittTeilListe(QObject* parent) : QAbstractTableModel(parent) {}

const QStringList& TSplittTeilListe::Felder()
{
    static const QStringList felder{};
    return felder;
}
int TSplittTeilListe::Spalte(const QString& feld) { return Felder().indexOf(feld); }
int TSplittTeilListe::Anhaengen(TSplittTeil teil)
{
    beginInsertRows({}, Anzahl(), Anzahl());
    teil.RecId = m_naechsteRecId++;
    m_teile.push_back(std::move(teil));
    endInsertRows();
    return Anzahl() - 1;
}
void TSplittTeilListe::Aendern(int row, const TSplittTeil& teil) { m_teile[size_t(row)] = teil; }
void TSplittTeilListe::Entfernen(int row)
{
    beginRemoveRows({}, row, row);
    m_teile.erase(m_teile.begin() + row);
    endRemoveRows();
}
void TSplittTeilListe::Leeren() { Setzen({}); }
void TSplittTeilListe::Uebernehmen(const TSplittTeilListe& andere) { Setzen(andere.Teile()); }
void TSplittTeilListe::Setzen(const std::vector<TSplittTeil>& teile)
{
    beginResetModel();
    m_teile.clear();
    for (TSplittTeil t : teile) {
        t.RecId = m_naechsteRecId++;
        m_teile.push_back(std::move(t));
    }
    endResetModel();
}
std::int64_t TSplittTeilListe::SummeCent() const { return 0; }
int TSplittTeilListe::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Anzahl(); }
int TSplittTeilListe::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(Felder().size()); }
QVariant TSplittTeilListe::data(const QModelIndex&, int) const { return {}; }
QVariant TSplittTeilListe::headerData(int, Qt::Orientation, int) const { return {}; }
Qt::ItemFlags TSplittTeilListe::flags(const QModelIndex& index) const { return QAbstractTableModel::flags(index); }
bool TSplittTeilListe::setData(const QModelIndex&, const QVariant&, int) { return false; }

} // namespace px::bookings
