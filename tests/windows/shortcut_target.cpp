// Reads a Windows shortcut (.lnk) the way the shell does, through IShellLink, and prints what
// it starts: target, working folder and icon, one per line in UTF-8. The installer test runs it
// under Wine on the Start menu shortcut; reading the file's bytes instead would miss how Windows
// itself resolves them. The target is the shortcut's item (its ID list), which the shell starts:
// Wine's GetPath answers from the ANSI copy of the path, which loses a folder name that the code
// page cannot spell.
// Usage: shortcut_target.exe <file.lnk>      Exit status: 0 read, 1 not a readable shortcut.

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(size_t(size - 1));
    return out;
}

} // namespace

int main()
{
    // The path comes from the wide command line: the shortcut may lie in a folder whose name
    // the ANSI code page cannot spell.
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        std::fprintf(stderr, "usage: shortcut_target.exe <file.lnk>\n");
        return 1;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int status = 1;
    IShellLinkW *link = nullptr;
    IPersistFile *file = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void **>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))
        && SUCCEEDED(file->Load(argv[1], STGM_READ))) {
        wchar_t target[MAX_PATH * 4] = {};
        wchar_t folder[MAX_PATH * 4] = {};
        wchar_t icon[MAX_PATH * 4] = {};
        int iconIndex = 0;
        PIDLIST_ABSOLUTE item = nullptr;
        if (SUCCEEDED(link->GetIDList(&item)) && item && SHGetPathFromIDListW(item, target)
            && SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH * 4))
            && SUCCEEDED(link->GetIconLocation(icon, MAX_PATH * 4, &iconIndex))) {
            std::printf("target=%s\nfolder=%s\nicon=%s,%d\n", utf8(target).c_str(), utf8(folder).c_str(),
                        utf8(icon).c_str(), iconIndex);
            status = 0;
        }
        CoTaskMemFree(item);
    }
    if (file)
        file->Release();
    if (link)
        link->Release();
    CoUninitialize();
    LocalFree(argv);
    return status;
}
