#pragma once
// The sample's Girokonto at the demo bank as the fetch tests drive it: the banking driver started
// anew (as after a restart), a statement to the file, and "Kontoauszüge holen" for that account.
#include "../../../bookings/tests/DialogAntworten.h"
#include "../../../bookings/tests/ProgrammAmBeispiel.h"

#include "online/uTrandor.h"
#include "online/update/frmKontenauswahl.h"
#include "platform/banking/SimulatedBank.h"
#include "shell/dbfile/uDbState.h"
#include "shell/dialogs/tests/DialogDriver.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

namespace px::test {

class GiroAbruf : public bookings::e2e::ProgrammAmBeispiel {
protected:
    static constexpr int kGiro = 1;
    // The banking driver again: the bank's state is read anew.
    static void Neu()
    {
        online::RemoveOnline();
        online::InstallOnline(platform::CreateSimulatedBank());
        online::Trandor()->SetTdbPfad(shell::DbState().Base() + QStringLiteral(".tdb"));
    }
    static void Exec(const QString& sql)
    {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        q->SetSqlText(sql);
        q->ExecSql();
    }
    // "Kontoauszüge holen" with only the Girokonto ticked, updated at once.
    void Holen()
    {
        shell::test::OnModal<online::TFormKontenauswahl>([](online::TFormKontenauswahl* d) {
            for (int i = 0; i < d->ChLiBxKonten->count(); ++i) {
                QListWidgetItem* item = d->ChLiBxKonten->item(i);
                item->setCheckState(item->data(Qt::UserRole).toInt() == kGiro ? Qt::Checked : Qt::Unchecked);
            }
            d->btnOK->click();
        });
        bookings::e2e::DialogAntworten antworten([](QDialog* d) { return qobject_cast<online::TFormKontenauswahl*>(d) != nullptr; });
        ASSERT_TRUE(UeberMenue(QStringLiteral("Kontoauszügeholen")));
        QApplication::processEvents();
    }
};

} // namespace px::test
