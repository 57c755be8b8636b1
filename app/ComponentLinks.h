#pragma once
// Template component types register themselves from their headers. This call pulls a generated
// unit that includes every game and engine component header into the program, so a type that only
// templates name (never the code) is still registered.
namespace app {
void LinkComponents();
}
