#include "app/runner/scripted_run.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/file_utils.h"

std::optional<std::string> readScriptFile(const std::string& file, std::string& error) {
    std::error_code ec;
    const std::filesystem::path path =
        file.empty() ? std::filesystem::path() : std::filesystem::absolute(file, ec);
    eng::FileRead r = path.empty() || ec ? eng::FileRead{eng::FileRead::Status::Missing, {}}
                                         : eng::fileUtils().read(path.string(), eng::kMaxScriptBytes);
    switch (r.status) {
        case eng::FileRead::Status::Ok:
            return std::string(r.bytes.begin(), r.bytes.end());
        case eng::FileRead::Status::Missing:
            error = "cannot read the script: no such file";
            break;
        case eng::FileRead::Status::NotRegular:
            error = "cannot read the script: it is not a regular file";
            break;
        case eng::FileRead::Status::TooLarge:
            error = "cannot read the script: it is larger than " + std::to_string(eng::kMaxScriptBytes) +
                    " bytes";
            break;
        case eng::FileRead::Status::Unreadable:
            error = "cannot read the script";
            break;
    }
    return std::nullopt;
}

int runScriptFile(AppSession& session, ScriptRunner::Hooks hooks, std::ostream& out, std::ostream& err) {
    const std::string& file = session.options().script;
    std::string error;
    const std::optional<std::string> text = readScriptFile(file, error);
    if (!text) {
        err << file << ": " << error << '\n';
        return kExitScriptFailed;
    }
    ParsedScript parsed = parseScript(*text);
    if (const auto* e = std::get_if<ScriptError>(&parsed)) {
        err << file << ':' << e->line << ": " << e->message << '\n';
        return kExitScriptFailed;
    }
    // The run's clock moves on with every frame, before whatever the caller does after one.
    hooks.afterFrame = [&session, after = std::move(hooks.afterFrame)] {
        session.frameDone();
        return !after || after();
    };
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
