// tidyhome: parses the command line and runs the game (see app/App.h).
#include <malloc.h>

#include <cstdio>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "services/vantor/LogSendService.h"
#include "services/vantor/VThreadPool.h"

int main(int argc, char** argv) {
    // Large blocks (texture pixels) are mapped one by one, so a freed CPU copy goes back to the system;
    // by default the threshold grows after the first such free and later copies stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::string error;
    auto options = app::AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tidyhome: %s\n\n%s", error.c_str(), app::AppOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    app::App application(*options);
    if (std::string why; !app::InstallGame(application, why)) {
        std::fprintf(stderr, "tidyhome: %s\n", why.c_str());
        return 2;
    }
    const int code = application.Run();
    // The records posted at the stop get a moment to be answered (unanswered ones stay saved for the
    // next run); then the SDK's workers end before the process does (a request in flight is cancelled).
    Vantor::LogSendService::Instance().WaitDirectPosts(2.0);
    Vantor::VThreadPool::Instance().Shutdown();
    return code;
}
