#pragma once
// Booking paid open items into the caller's main database: for the length of one submission the
// database named by the request is opened (unpacked when it came packed, under the library's own
// hold of the main program's lock), and every accepted order with an open-item number becomes a
// booking of its ordering account. All bookings of one call with their payees and balances are one
// transaction: a database failure leaves none of them.
#include "services/common/PackedDatabase.h"
#include "services/common/ServiceLog.h"
#include "services/netbank/uDzoNbTabellen.h"

#include <functional>
#include <memory>

namespace px {
class TVXDatabase;
}

namespace px::services::netbank {

class tDataDb {
public:
    // log may be null; folder: the remembered database folder, updated by a login with a folder.
    tDataDb(ServiceLog* log, QString iniFile, QString& folder);
    // Closes the database; a file unpacked here is packed again unless the main program has it open.
    ~tDataDb();
    tDataDb(const tDataDb&) = delete;
    tDataDb& operator=(const tDataDb&) = delete;

    // Opens the database of OpUserLogin with OpUserPasswort; true when the password matched. A
    // refused login or password changes no file.
    bool BeginOp(const tKeyValueBearbeitung& request);
    bool IsOpen() const { return m_open; }
    // Books the orders the answer reports as accepted and adds OpBuchung_n to it.
    void ProcessOpAnswer(tKeyValueBearbeitung& answer);
    void CloseDb();

    const PackedDatabase* Packed() const { return m_packed.get(); }
    QString LastReason() const { return m_why; }
    // Runs after each booking inside the transaction (tests inject a failure here).
    std::function<void(int n)> AfterBooking;

    // The order's purpose text: both lines padded to 27 characters.
    static QString PurposeText(const QString& line0, const QString& line1);

private:
    struct Order {
        int kontoId = -1;
        QString ezBlz, ezKontoNr, ezName;
        int art = 0;
        QString vorgang;
        double datum = 0;
        double betrag = 0;
        QString waehrung;
        QString zweck;
        int opNummer = 0;
    };
    Order LoadOpOrder(int n) const;
    // The new BuchungID; 0 when the booking object refused it. Throws when the database failed.
    int WriteOpBuchung(const Order& o);
    void Log(const QString& text);

    ServiceLog* m_log;
    QString m_iniFile;
    QString& m_folder;
    QString m_why;
    bool m_open = false;
    tKeyValueBearbeitung m_request;
    std::unique_ptr<PackedDatabase> m_packed;
    std::unique_ptr<TVXDatabase> m_db;
    std::unique_ptr<TDzoKontoUndAllg> m_konten;
    std::unique_ptr<TDZOAdrNbExt> m_adressen;
    std::unique_ptr<TDzoBuchungNbExt> m_buchungen;
};

} // namespace px::services::netbank
