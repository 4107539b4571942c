// A loadable library without trelvane-report's PDF function, for the test of
// a damaged PDF module.
