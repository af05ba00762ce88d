// Starts, does nothing and ends: the least a module tool run can cost.
int main() { return 0; }
