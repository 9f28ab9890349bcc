# reports targets
