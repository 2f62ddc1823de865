// The cheapest C++ process, linked like the release programs: the yardstick for unifdraw's start.
int main() {}
