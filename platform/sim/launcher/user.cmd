# User commands, one a line, offered by the menu's "User commands" entry.
# Choosing a command opens the keyboard with it, to be edited and confirmed;
# a command whose last character is '#' runs at once.
# Lines whose first character (after blanks) is '#' are comments like these.
uname -a#
ls -la
df -h
cat /proc/meminfo | head -5
echo $SHELL; pwd
