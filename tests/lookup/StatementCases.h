#pragma once

class DemoSession;

// The statement a lookup hands the list window, on a logged-in demo company, as a table of
// cases run on each engine: a bare name through the default mask file or through the
// table's own columns, or a statement the caller gives; with the row limit of
// "TopConsArt" and the caller's filter. Every statement is then opened on the company
// database, so a blank or a clause too many fails here and not in front of the operator.
void addStatementCases();
void checkStatementCase(DemoSession &demo);

// After the start-up the controller points at the mask file in the application folder,
// written with the default masks when missing and left alone otherwise.
void addStartUpMaskFileCases();
void checkStartUpMaskFileCase(DemoSession &demo);

// The demo user's parameter line.
inline constexpr char kDemoLine[] = "@Server=DEMO; @DbName=DEMO; @Usuario=demo; @Password=demo;";
