#pragma once
// The mortgage offers of "HypoTarife" without widgets: the 417-byte conditions block, the rhythm
// codes, the derived fields of a row and the take-over into a mortgage block.
#include <QAbstractTableModel>
#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>
#include <vector>

namespace px {

class TKreditHypoObject;
namespace data::financing {
class TFinanzDb;
}

constexpr int kKonditionenBlockGroesse = 417;

// Conditions block of column "F0-7" (little-endian doubles at fixed offsets, one byte at 416).
struct TKonditionenBlock {
    // Nominal rate, payout in percent and effective rate of 5, 10, 15 years fixed and variable
    // (offsets 0, 24, 48, 72).
    double Nominal[4] = {}, Auszahlung[4] = {}, Effektiv[4] = {};
    double ZB = 0, ZK = 0, KR = 0;  // 288, 296, 304
    double ZBStufen[6] = {};        // ZB50 .. ZB100 at 312
    double ZKStufen[7] = {};        // ZK45 .. ZK100 at 360
    std::uint8_t ZEH = 0;           // 416
};
// Nothing for a block shorter than 417 bytes: such a row carries no conditions.
std::optional<TKonditionenBlock> LeseKonditionenBlock(const QByteArray& bytes);
QByteArray SchreibeKonditionenBlock(const TKonditionenBlock& block);

// Payments a year, due code ("v", "m", "n", "t") and day of a rhythm column pair.
struct TTarifRhythmus {
    int ProJahr = 0;   // 0 = none
    QChar Termin = QLatin1Char('n');
    int Tag = 0;
};
// Instalments ("F0-18"/"F0-19") and interest settlement ("F0-53"/"F0-54").
TTarifRhythmus RatenRhythmus(int code, int tag);
// Repayment settlement ("F0-20"/"F0-21"); code 1 follows the instalments.
TTarifRhythmus TilgungsRhythmus(int code, int tag, int ratenProJahr);
// The engine's rhythm for payments a year (12, 6, 4, 2, 1 give 0 .. 4), -1 for any other value.
int RhythmusCode(int proJahr);
// "v" 0, "m" 1, "n" 2, "t" 3 (any case); -1 for any other.
int TerminCode(QChar termin);
// Commitment-free days of "F0-29" in the unit of "F0-30" (1 months, 2 weeks, other days).
int BereitstellungsfreieTage(double anzahl, int einheit);

// One row of "HypoTarife" with its derived fields for a period (0, 1, 2 = 5, 10, 15 years; 3 variable).
struct THypoTarif {
    QHash<QString, QVariant> Spalten;   // by column name ("F0-1" .. "F0-78", "Index")
    std::optional<TKonditionenBlock> Block;
    int Periode = 0;
    QString Institut;
    double ZDatum = 0;                   // program day number; 0 when "F0-8" is no date
    int ZBindung = 0;
    double Zins = 0, Ausz = 0, Effz = 0, Beleihung = 0;
    TTarifRhythmus Raten, Verrechnung, Tilgung;

    QVariant Wert(const QString& column) const { return Spalten.value(column); }
    QString ZDatumText() const;
};
THypoTarif BerechneTarif(const QHash<QString, QVariant>& spalten, int periode);
// The offers for a period, those without a readable block left out, best effective rate first.
std::vector<THypoTarif> LadeHypoTarife(data::financing::TFinanzDb& db, int periode);
// Every row in lender order (the details dialog), rows without block included.
std::vector<THypoTarif> LadeAlleHypoTarife(data::financing::TFinanzDb& db, int periode);

// The information text stored with the block.
QString TarifInfoText(const THypoTarif& t);
// Copies the offer's conditions into block; euroFaktor and euKurs are the financing settings'.
void UebernehmeTarif(const THypoTarif& t, TKreditHypoObject& block, double euroFaktor, double euKurs);

// Addresses of the tariff data that may be opened: "mailto:" for an e-mail address with an at sign,
// http(s) for a web address (a bare host gets "https://"); an empty URL for anything else.
QUrl TarifMailAdresse(const QString& text);
QUrl TarifWebAdresse(const QString& text);

// The offers list: Institut, Auszahlung, Beleihung, Effektivzins, gültig seit. Display texts in the
// German form; Qt::UserRole gives the values (the date as a program day number).
class THypoTarifModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void SetTarife(std::vector<THypoTarif> tarife);
    const std::vector<THypoTarif>& Tarife() const { return m_tarife; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<THypoTarif> m_tarife;
};

} // namespace px
