// Runs the game against a loopback server for a play-through that needs one:
//
//   loopback_play [--reply PATH STATUS BODY_FILE]... -- GAME [ARGS...]
//
// The server answers each PATH with STATUS and the bytes of BODY_FILE (other paths 404), every "@URL@"
// in the game's arguments becomes the server's base URL, and the exit code is the game's.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"

extern char** environ;

namespace {

constexpr int kUsageError = 64;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string withUrl(std::string arg, const std::string& url) {
    const std::string mark = "@URL@";
    for (std::size_t at = arg.find(mark); at != std::string::npos; at = arg.find(mark, at + url.size()))
        arg.replace(at, mark.size(), url);
    return arg;
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::LoopbackServer server(std::chrono::seconds(300));
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        if (std::string(argv[i]) != "--reply" || i + 3 >= argc) {
            std::cerr << "loopback_play: expected --reply PATH STATUS BODY_FILE or --\n";
            return kUsageError;
        }
        testsupport::LoopbackServer::Reply reply;
        reply.status = std::atoi(argv[i + 2]);
        if (!readFile(argv[i + 3], reply.body)) {
            std::cerr << "loopback_play: cannot read " << argv[i + 3] << '\n';
            return kUsageError;
        }
        server.setReply(argv[i + 1], std::move(reply));
        i += 3;
    }
    if (i + 1 >= argc) {
        std::cerr << "loopback_play: no game to run after --\n";
        return kUsageError;
    }
    std::vector<std::string> args;
    for (int k = i + 1; k < argc; ++k) args.push_back(withUrl(argv[k], server.baseUrl()));
    std::vector<char*> cargs;
    for (std::string& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    pid_t child = 0;
    if (const int e = posix_spawn(&child, cargs[0], nullptr, nullptr, cargs.data(), environ); e != 0) {
        std::cerr << "loopback_play: cannot start " << args[0] << '\n';
        return kUsageError;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return kUsageError;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
