#pragma once

#include <QString>

// Points HOME, the XDG folders and the working directory at a fresh temporary
// folder so that no test touches the real user's files.
namespace TestEnvironment {

void isolate();
void cleanUp();
// The temporary HOME of this test process.
QString home();

} // namespace TestEnvironment
