#pragma once

class DemoSession;

// The status bar's cash register on a logged-in demo company, as a table of cases run on
// each engine: the register of the session, the row the administration table must hold
// afterwards and the text of the "CAJA" panel.
void addCashRegisterCases();
void checkCashRegisterCase(DemoSession &demo);
// A failed read of the administration table creates no register.
void checkNoCashRegisterAfterAFailedRead(DemoSession &demo);
