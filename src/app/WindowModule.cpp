/*
 * Loads the shared library that holds the windows and has its entry point make the front end. A
 * step that fails sets failure and returns null, so a caller has a text to show whenever it gets
 * no front end.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include "base/Version.h"

namespace veltro {

std::vector<std::string> WindowModuleCandidates(const std::string& programDirectory,
                                                const std::string& moduleName) {
  return {programDirectory + moduleName, programDirectory + "../lib/veltro/" + moduleName};
}

std::unique_ptr<FrontEnd> LoadWindowModule(const std::string& moduleName, int& argc, char** argv,
                                           const ProgramLocation& location, std::string& failure) {
  std::string path;
  for (const std::string& candidate : WindowModuleCandidates(location.programDirectory, moduleName)) {
    // F_OK tests only that the file exists, so the first one found is final: if it cannot be
    // loaded, the second place is not tried.
    if (access(candidate.c_str(), F_OK) == 0) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    failure = moduleName + " is neither beside the program nor in ../lib/veltro/";
    return nullptr;
  }
  // Never closed: Qt cannot be unloaded once it has run.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    failure = reason != nullptr ? reason : "cannot load " + path;
    return nullptr;
  }
  const auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntryName));
  if (entry == nullptr) {
    failure = path + " has no entry point " + kWindowModuleEntryName;
    return nullptr;
  }
  // The module receives the caller's argc and location by address, and the unique_ptr takes over
  // the object it returns.
  std::unique_ptr<FrontEnd> frontEnd(entry(VersionText().c_str(), &argc, argv, &location));
  if (frontEnd == nullptr) failure = path + " belongs to another version than " + VersionText();
  return frontEnd;
}

}  // namespace veltro
