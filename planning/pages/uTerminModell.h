#pragma once
// The schedules as a table: interval and execution state as readable texts, amounts as the account
// sees them, "n/a" for empty dates and payees, and the kind icon an offline account's standing and
// bank orders take.
#include "shell/start/StartBlocks.h"

#include <QAbstractTableModel>
#include <QSet>

namespace px::planning {

class TTerminModell : public QAbstractTableModel {
    Q_OBJECT
public:
    // The kind icon's index in the main window's small icon list (Qt::UserRole gives the TerminID).
    static constexpr int IconRolle = Qt::UserRole + 1;
    enum Spalte { Art, Konto, Kategorie, LetzteAusf, Extern, KontoID, Empfaenger, Beschreibung, Betrag, VZweck, Frequenz, NextDate, Spalten };
    // The icon index of a kind as the grid draws it (offline accounts: 10 as 38, 11 as 37).
    static int ArtIcon(int art, bool kontoOnline);

    explicit TTerminModell(QObject* parent = nullptr);

    // Rows of the schedule list for an account (0 all); planning-only ones are left out while the
    // user hides planning bookings.
    void Laden(int kontoId);
    void SetZeilen(const QList<shell::TTerminZeile>& zeilen, const QSet<int>& onlineKonten);
    const QList<shell::TTerminZeile>& Zeilen() const { return m_zeilen; }
    const QSet<int>& OnlineKonten() const { return m_online; }
    // The accounts with online access of the open file.
    static QSet<int> LadeOnlineKonten();
    int ZeileVon(int terminId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Dates and amounts by value, texts by the user's collation; equal rows keep their order. A
    // column below 0 keeps the loaded order. New rows are sorted as the last call asked.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int SortSpalte() const { return m_sortSpalte; }

private:
    void Sortieren();
    int m_sortSpalte = -1;
    Qt::SortOrder m_sortFolge = Qt::AscendingOrder;
    QList<shell::TTerminZeile> m_zeilen;
    QSet<int> m_online;
};

} // namespace px::planning
