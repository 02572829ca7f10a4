#pragma once
// The booking centre: the bookings of one account, of a saved view or of all accounts, with the
// balance line, the docked booking details and the infos panel.
#include "bookings/centre/uBuchungscenterWirt.h"
#include "shell/global/uPXForm.h"

namespace px::bookings {

class TFormBuchungscenter : public shell::TPXForm, public IBuchungscenterWirt {
    Q_OBJECT
public:
    explicit TFormBuchungscenter(QWidget* parent = nullptr);
    ~TFormBuchungscenter() override;

    void ShowPage(int kontoId, int buchungId);
    void RefreshPage();
    bool GetValue(const QString& name, QVariant& value, int& kind) override;

    QWidget* PanelForm = nullptr;
};

TFormBuchungscenter* FormBuchungscenter();
namespace frmBuchungsCenter {
QWidget* generateForm();
void destroyForm();
void showForm(int kontoId, int buchungId);
} // namespace frmBuchungsCenter

} // namespace px::bookings
