#include "app/runner/scripted_run.h"

#include <fstream>
#include <sstream>

int runScriptFile(AppSession& session, ScriptRunner::Hooks hooks, std::ostream& out, std::ostream& err) {
    const std::string& file = session.options().script;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file << ": cannot read the script\n";
        return kExitScriptFailed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ParsedScript parsed = parseScript(text.str());
    if (const auto* e = std::get_if<ScriptError>(&parsed)) {
        err << file << ':' << e->line << ": " << e->message << '\n';
        return kExitScriptFailed;
    }
    ScriptRunner runner(session.delegate(),
                        ScriptRunner::Options{session.options().shots, session.options().check}, out,
                        std::move(hooks));
    // The first frame runs the scene that the launch (or the puzzle switch) put up.
    runner.step();
    ScriptRunner::Result r = runner.run(std::get<std::vector<ScriptCommand>>(parsed));
    if (!r.ok) {
        err << file << ':' << r.line << ": " << r.message << '\n';
        for (const std::string& fault : r.faults) err << file << ':' << r.line << ": " << fault << '\n';
        return r.faults.empty() ? kExitScriptFailed : kExitCheckFailed;
    }
    return 0;
}
