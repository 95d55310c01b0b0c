"""What the built program needs from the system to start."""

import re
import subprocess
import sys

# Loaded by every Windows process, or shipped with every Windows since XP.
WINDOWS_DLLS = {"kernel32.dll", "msvcrt.dll"}


def main(objdump, binary):
    headers = subprocess.run([objdump, "-p", binary], capture_output=True, text=True, check=True).stdout
    faults = []
    if "file format pei-i386" in headers:
        if not re.search(r"^Magic\s+010b\s+\(PE32\)", headers, re.M):
            faults.append("not PE32")
        if not re.search(r"^Subsystem\s+00000003\s+\(Windows CUI\)", headers, re.M):
            faults.append("not a console program")
        dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
        if not dlls or not dlls <= WINDOWS_DLLS:
            faults.append(f"imports {sorted(dlls - WINDOWS_DLLS)} beside the system DLLs")
    elif "file format elf" in headers:
        needed = set(re.findall(r"^\s+NEEDED\s+(\S+)", headers, re.M))
        # Nothing of the C++ run time at run time: it would cost more to load
        # than the whole report costs to write.
        if needed != {"libc.so.6"}:
            faults.append(f"needs {sorted(needed)}, not only the C library")
    else:
        faults.append("unknown file format")
    for fault in faults:
        print(f"{binary}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
