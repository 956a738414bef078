"""The binary starts and ends."""
import subprocess
import sys

r = subprocess.run([sys.argv[1]], stdin=subprocess.DEVNULL, capture_output=True)
sys.exit(0 if r.returncode in (0, 255) else 1)
