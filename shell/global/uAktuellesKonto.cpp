/*
 * Keeps one process-wide account id; zero and negative ids are stored as 0.
 */
#include "shell/global/uAktuellesKonto.h"

namespace px::shell {

namespace {
int g_aktuellesKonto = 0;
}

int AktuellesKonto() { return g_aktuellesKonto; }

void SetAktuellesKonto(int kontoId) { g_aktuellesKonto = kontoId > 0 ? kontoId : 0; }

} // namespace px::shell
