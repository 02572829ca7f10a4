#pragma once
// The split part list: one record per part of a split booking, shared by the split assistant, the
// booking details form and the order dialog. Records are copied between lists field by field.
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace px::bookings {

struct TSplittTeil {
    int RecId = 0;
    double BetragEUR = 0;
    double MwstAnteilEur = 0;
    double NettoAnteilEur = 0;
    QString Verwendungszweck1bis8; // the part's description
    double SplitEuroBetrag = 0;
    double MwstSatz = 0;
    QString Empfaenger;
    std::array<QString, 5> Kategorie;   // names of trees 1..5
    QString Empfkontonummer;
    QString EmpfBLZ;
    int BuchungID = 0;
    std::array<int, 5> KategorieID{};   // IDs of trees 1..5; 2 in tree 1 marks a transfer part
    QString Waehrung = QStringLiteral("EUR");
    int SplittID = 0;
    double Valuta = 0;
    int Art = 24;
    QString Inhaberkontoname;
    int GegenkontoID = 0;
};

// A table model over the parts; its columns are the field names above (Felder()).
class TSplittTeilListe : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSplittTeilListe(QObject* parent = nullptr);

    static const QStringList& Felder();
    static int Spalte(const QString& feld); // -1 when unknown
    // A part's field by column; setting a number from text that is no number fails and changes nothing.
    static QVariant Wert(const TSplittTeil& teil, int spalte);
    static bool SetWert(TSplittTeil& teil, int spalte, const QVariant& wert);

    const std::vector<TSplittTeil>& Teile() const { return m_teile; }
    const TSplittTeil& Teil(int row) const { return m_teile[size_t(row)]; }
    int Anzahl() const { return int(m_teile.size()); }
    // Appends a copy with a new RecId; returns its row.
    int Anhaengen(TSplittTeil teil);
    void Aendern(int row, const TSplittTeil& teil);
    void Entfernen(int row);
    void Leeren();
    // Replaces the content with a copy of another list's parts (new RecIds).
    void Uebernehmen(const TSplittTeilListe& andere);
    void Setzen(const std::vector<TSplittTeil>& teile);
    // The sum of the parts' amounts in cents.
    std::int64_t SummeCent() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    std::vector<TSplittTeil> m_teile;
    int m_naechsteRecId = 1;
};

} // namespace px::bookings
