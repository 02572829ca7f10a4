#include "bookings/centre/frmBuchungsDetails.h"

#include "bookings/centre/uSplittTeile.h"

#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace px::bookings {

namespace {
QPointer<TFormBuchungsDetails>& Instance()
{
    static QPointer<TFormBuchungsDetails> form;
    return form;
}
} // namespace

TFormBuchungsDetails::TFormBuchungsDetails(QWidget* parent) : TPXForm(QStringLiteral("FormBuchungsDetails"), parent)
{
    PanelForm = new QWidget(this);
    btnOk = new QPushButton(QStringLiteral("&Ok"), PanelForm);
    MemDataSplittbuchung = new TSplittTeilListe(this);
    DBGridSplittbuchung = new QTableView(PanelForm);
    DBGridSplittbuchung->setModel(MemDataSplittbuchung);
    Instance() = this;
}
TFormBuchungsDetails::~TFormBuchungsDetails() = default;
void TFormBuchungsDetails::ShowBuchung(int buchungId, int ansicht)
{
    BuchungID = buchungId;
    Ansicht = ansicht;
}
void TFormBuchungsDetails::LoadFromBuchung() {}
void TFormBuchungsDetails::ClearFields() {}
void TFormBuchungsDetails::ShowDokumente() {}
QString TFormBuchungsDetails::GetZweck1bis8(bool) const { return {}; }
QString TFormBuchungsDetails::GetZweck9bis16(bool) const { return {}; }
void TFormBuchungsDetails::UpdateSplitMenu() {}
void TFormBuchungsDetails::RefreshLook() {}
void TFormBuchungsDetails::BtnOkClick() {}
bool TFormBuchungsDetails::DetailsChanged(int) const { return false; }
bool TFormBuchungsDetails::EditLook() const { return false; }

TFormBuchungsDetails* FormBuchungsDetails() { return Instance().data(); }
TFormBuchungsDetails* CreateFormBuchungsDetails(QWidget* parent)
{
    if (!Instance()) {
        auto* form = new TFormBuchungsDetails(parent);
        form->setWindowFlags(Qt::Widget);
        form->hide();
    }
    return Instance().data();
}
void FreeFormBuchungsDetails()
{
    delete Instance().data();
    Instance() = nullptr;
}

} // namespace px::bookings
